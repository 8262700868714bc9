/*
 * Draws the simulated banner and medium rectangle from the looks passed to Present. The first call
 * that has something visible makes the canvas and both views through Make; later calls find them
 * in current_ and only update them. Apply places, sizes and shows or hides one view, while Present
 * itself sets the colour, label and content that depend on whether an ad has loaded. Sizes and
 * custom points come in dp and are multiplied by kDensity.
 */
#include "sdk/ad_views.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "uikit/ui_build.h"

namespace sdk {
namespace {

namespace ui = GameScenes::ui;

constexpr float kDensity = SimMediation::kScreenDensity;
const eng::Color kBannerDefault{0.12f, 0.12f, 0.14f, 1};
const eng::Color kMRecBorder{0.25f, 0.25f, 0.28f, 1};
const eng::Color kMRecFill{0.93f, 0.93f, 0.95f, 1};
const eng::Color kMRecInk{0.2f, 0.2f, 0.24f, 1};
constexpr float kMRecBorderWidth = 6;

// Anchor and pivot of a view at a position of the ad SDK.
eng::Vector2 AnchorOf(AdViewPosition p) {
  switch (p) {
    case AdViewPosition::TopCenter:
      return {0.5f, 1};
    case AdViewPosition::Centered:
      return {0.5f, 0.5f};
    case AdViewPosition::CenterLeft:
      return {0, 0.5f};
    case AdViewPosition::BottomCenter:
      return {0.5f, 0};
  }
  // Reached only by a value outside the enum, which is then placed like BottomCenter.
  return {0.5f, 0};
}

}  // namespace

SimAdViews* SimAdViews::Find() { return current_.get(); }

// Call this only when Find returns null: it makes a new canvas each time and points current_ at
// it. Both views start inactive and wait for Apply to show them.
SimAdViews* SimAdViews::Make() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("SimAdViews", kSortingOrder);
  eng::GameObject* root = canvas->gameObject();
  eng::Engine::Current().DontDestroyOnLoad(root);
  auto* views = root->AddComponent<SimAdViews>();

  eng::RectTransform* banner = ui::Rect(canvas->transform(), {.name = "SimBannerAd"});
  views->bannerFill_ = ui::AddImage(banner, "", kBannerDefault);
  views->bannerText_ = ui::AddText(ui::Full(banner, "Label"),
                                   {.fontSize = 40, .color = eng::Color::white(), .bold = true});
  // The listener reads onClick_ at the time of the tap, so it calls the handler of the latest
  // Present and does nothing if that handler is empty.
  banner->gameObject()->AddComponent<eng::Button>()->onClick.AddListener(views, [views] {
    if (views->onClick_) views->onClick_(true);
  });
  banner->gameObject()->SetActive(false);
  views->banner_ = banner->gameObject();

  eng::RectTransform* mrec = ui::Rect(canvas->transform(), {.name = "SimMRecAd"});
  mrec->gameObject()->AddComponent<eng::Button>()->onClick.AddListener(views, [views] {
    if (views->onClick_) views->onClick_(false);
  });
  // The view is clear until an ad fills it; then a framed box.
  ui::AddImage(mrec, "", {0, 0, 0, 0});
  // The frame and texts sit in their own child, so Present can hide them until an ad loads while
  // the rectangle itself stays active.
  eng::RectTransform* content = ui::Full(mrec, "Content");
  ui::AddImage(content, "", kMRecBorder, false);
  eng::RectTransform* fill = ui::Full(content, "Fill");
  // Insets the fill on all four sides, which leaves the border colour of the content behind it
  // visible as a frame 6 units wide.
  fill->set_offsetMin({kMRecBorderWidth, kMRecBorderWidth});
  fill->set_offsetMax({-kMRecBorderWidth, -kMRecBorderWidth});
  ui::AddImage(fill, "", kMRecFill, false);
  ui::Label(fill, {.name = "Title", .pos = {0, 40}, .size = {700, 160}},
            {.text = "Ad", .fontSize = 120, .color = kMRecInk, .bold = true});
  ui::Label(fill, {.name = "Size", .pos = {0, -110}, .size = {700, 60}},
            {.text = "300 x 250", .fontSize = 40, .color = kMRecInk});
  views->mrecContent_ = content->gameObject();
  mrec->gameObject()->SetActive(false);
  views->mrec_ = mrec->gameObject();
  current_ = views;
  return views;
}

void SimAdViews::Present(const AdViewLook& banner, const AdViewLook& mrec, ClickFn onClick) {
  if (!eng::Engine::HasCurrent()) return;
  SimAdViews* views = Find();
  if (!views) {
    if (!banner.visible && !mrec.visible) return;  // nothing to draw yet
    views = Make();
  }
  // Replaced on every call once the views exist, so each caller must pass the handler again.
  views->onClick_ = std::move(onClick);
  const float width = banner.widthPixels > 0 ? banner.widthPixels : eng::kReferenceWidth;
  views->Apply(views->banner_.get(), banner, {width, kBannerHeightDp * kDensity});
  views->bannerFill_->color = banner.background.value_or(kBannerDefault);
  // Built in kept storage, and set only when it changed.
  std::string& label = views->label_;
  label.clear();
  if (banner.loaded) label.append("Ad  |  banner  |  ").append(banner.network);
  // Comparing first leaves the text component untouched when Present is called repeatedly with the
  // same look.
  if (views->bannerText_->text != label) views->bannerText_->text = label;
  views->Apply(views->mrec_.get(), mrec, {kMRecWidthDp * kDensity, kMRecHeightDp * kDensity});
  views->mrecContent_->SetActive(mrec.loaded);
}

void SimAdViews::Apply(eng::GameObject* view, const AdViewLook& look, eng::Vector2 size) {
  auto* rt = view->GetComponent<eng::RectTransform>();
  eng::Vector2 anchor = AnchorOf(look.position);
  eng::Vector2 pos{};
  // A custom point overrides the named position. It counts down from the top left corner while UI
  // y grows upwards, hence the minus: {10, 20} in dp becomes {10, -20} times the density.
  if (look.customDp) {
    anchor = {0, 1};
    pos = {look.customDp->x * kDensity, -look.customDp->y * kDensity};
  }
  rt->set_anchorMin(anchor);
  rt->set_anchorMax(anchor);
  // With the pivot equal to the anchor the view lies inside the screen edge: at BottomCenter its
  // bottom edge meets the bottom of the canvas.
  rt->set_pivot(anchor);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  view->SetActive(look.visible);
}

// Returns the text on the component, so the views must have been made.
const std::string& SimAdViews::bannerLabel() const { return bannerText_->text; }

}  // namespace sdk
