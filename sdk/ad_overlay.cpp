/*
 * Runs a simulated full-screen ad from its opening to a single close report. Open builds the
 * canvas, stores the timing and calls Update, which refreshes the countdown and reveals the close
 * button. The ad ends through Close or, in a headless run, through Update; both lead to Finish,
 * which destroys the object and calls onClosed. The finished_ flag ties these together and keeps
 * the report from going out twice.
 */
#include "sdk/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace sdk {
namespace {

double RealNow() { return eng::Engine::Current().time().unscaledTime; }

eng::Text* AddText(const std::string& name, eng::Transform* parent, const std::string& text,
                   int size, eng::Vector2 anchor, eng::Vector2 boxSize) {
  eng::RectTransform* rt = eng::UI::CreateElement(name, parent);
  rt->set_anchorMin(anchor);
  rt->set_anchorMax(anchor);
  rt->set_sizeDelta(boxSize);
  auto* t = rt->gameObject()->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->color = eng::Color::white();
  t->raycastTarget = false;
  return t;
}

}  // namespace

SimAdOverlay* SimAdOverlay::Open(const std::string& kind, double duration, double closeAfter,
                                 std::function<void(bool)> onClosed) {
  eng::Engine& e = eng::Engine::Current();
  eng::Canvas* canvas = eng::UI::CreateCanvas("SimAdOverlay", kSortingOrder);
  eng::GameObject* root = canvas->gameObject();
  e.DontDestroyOnLoad(root);

  eng::RectTransform* backdrop = eng::UI::CreateElement("AdBackdrop", root->transform());
  backdrop->StretchToParent();
  auto* bg = backdrop->gameObject()->AddComponent<eng::Image>();
  bg->color = {0.08f, 0.08f, 0.1f, 1};  // blocks the game below

  AddText("AdLabel", root->transform(), "Ad", 96, {0.5f, 0.62f}, {600, 140});
  AddText("AdKind", root->transform(), kind, 40, {0.5f, 0.55f}, {800, 80});
  eng::Text* seconds = AddText("AdSeconds", root->transform(), "", 72, {0.5f, 0.45f}, {400, 120});

  eng::RectTransform* close = eng::UI::CreateElement("AdCloseButton", root->transform());
  close->set_anchorMin({0.9f, 0.95f});
  close->set_anchorMax({0.9f, 0.95f});
  close->set_sizeDelta({120, 120});
  close->gameObject()->AddComponent<eng::Image>()->color = {0.3f, 0.3f, 0.3f, 1};
  auto* button = close->gameObject()->AddComponent<eng::Button>();
  AddText("AdCloseLabel", close, "X", 64, {0.5f, 0.5f}, {120, 120});
  close->gameObject()->SetActive(false);

  auto* overlay = root->AddComponent<SimAdOverlay>();
  overlay->kind_ = kind;
  overlay->started_ = RealNow();
  overlay->duration_ = std::max(0.0, duration);
  // The duration is raised to zero first because std::clamp needs a lower bound that is not above
  // the upper one. A closeAfter of 30 with a duration of 15 becomes 15, so the button never waits
  // past the ad's end.
  overlay->close_after_ = std::clamp(closeAfter, 0.0, overlay->duration_);
  overlay->on_closed_ = std::move(onClosed);
  overlay->seconds_text_ = seconds;
  overlay->close_button_ = close->gameObject();
  button->onClick.AddListener(overlay, [overlay] { overlay->Close(); });
  // Fills in the countdown right away and shows the button at once when closeAfter is 0. In a
  // headless run with zero duration this also finishes the ad, so onClosed runs before Open
  // returns.
  overlay->Update();
  return overlay;
}

int SimAdOverlay::secondsLeft() const {
  double left = close_after_ - (RealNow() - started_);
  // Rounds up, so 3.8 seconds left reads as 4. The small subtraction keeps a rounding error such
  // as 3.0000000001 from reading as 4 too.
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-6));
}

bool SimAdOverlay::closeButtonVisible() const {
  return close_button_ && close_button_->activeSelf();
}

void SimAdOverlay::Update() {
  if (finished_) return;
  const double elapsed = RealNow() - started_;
  const int left = secondsLeft();
  if (seconds_text_) seconds_text_->text = left > 0 ? std::to_string(left) : "";
  if (left == 0 && close_button_ && !close_button_->activeSelf()) close_button_->SetActive(true);
  // Nobody can press the button in a headless run: the ad ends by itself.
  if (elapsed + 1e-6 >= duration_ && eng::Engine::Current().app().headless) Finish(true);
}

void SimAdOverlay::Close() {
  if (finished_) return;
  // Closing a 30 second ad at 12 seconds reports false; from 30 seconds on it reports true.
  Finish(RealNow() - started_ + 1e-6 >= duration_);
}

void SimAdOverlay::Finish(bool watchedToEnd) {
  // Set before the callback runs, so a Close called from inside it does nothing.
  finished_ = true;
  // The callback moves to a local because OnDestroy clears the member, and the report is made
  // after the object is given up for destruction.
  auto done = std::move(on_closed_);
  on_closed_ = nullptr;
  eng::Engine::Current().DestroyObject(gameObject());
  if (done) eng::Guarded("ad overlay close", [&] { done(watchedToEnd); });
}

void SimAdOverlay::OnDestroy() {
  // Torn down from outside (engine shutdown): nobody is told, the engine is going away.
  finished_ = true;
  on_closed_ = nullptr;
}

}  // namespace sdk
