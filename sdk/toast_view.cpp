/*
 * Queues toasts and shows them one by one in a single reused box. Show appends to the queue and
 * starts the box if it is idle; Update calls Next when the time is up, which takes the following
 * toast or hides the box. Whether the box is active is the one sign that a toast is showing.
 */
#include "sdk/toast_view.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "uikit/ui_build.h"

namespace sdk {
namespace {

namespace ui = GameScenes::ui;

double RealNow() { return eng::Engine::Current().time().unscaledTime; }

}  // namespace

SimToastView* SimToastView::Find() { return current_.get(); }

SimToastView* SimToastView::Make() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("SimToasts", kSortingOrder);
  eng::Engine::Current().DontDestroyOnLoad(canvas->gameObject());
  auto* view = canvas->gameObject()->AddComponent<SimToastView>();
  eng::RectTransform* box =
      ui::Rect(canvas->transform(), {.name = "SimToast",
                                     .pos = {0, 220},
                                     .size = {900, 120},
                                     .anchor = {0.5f, 0},
                                     .color = eng::Color{0.2f, 0.2f, 0.2f, 0.92f},
                                     .raycast = false});
  view->text_ = ui::AddText(ui::Full(box, "Text"),
                            {.fontSize = 44, .color = eng::Color::white(), .bestFit = true});
  // Starts hidden, so that Show sees an idle box and calls Next for the first toast.
  box->gameObject()->SetActive(false);
  view->box_ = box->gameObject();
  current_ = view;
  return view;
}

void SimToastView::Show(const std::string& text, double seconds) {
  if (!eng::Engine::HasCurrent()) return;
  SimToastView* view = Find();
  if (!view) view = Make();
  view->waiting_.emplace_back(text, seconds);
  if (!view->box_->activeSelf()) view->Next();
}

void SimToastView::Next() {
  if (waiting_.empty()) {
    box_->SetActive(false);
    return;
  }
  auto [text, seconds] = std::move(waiting_.front());
  waiting_.pop_front();
  text_->text = std::move(text);
  // Time counts from here, not from the request: two 2 s toasts asked for at 10 s end at about 12
  // s and 14 s.
  shownUntil_ = RealNow() + seconds;
  box_->SetActive(true);
}

void SimToastView::Update() {
  if (box_->activeSelf() && RealNow() + 1e-9 >= shownUntil_) Next();
}

std::string SimToastView::shownText() const {
  return box_->activeSelf() ? text_->text : std::string();
}

}  // namespace sdk
