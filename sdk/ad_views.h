#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/inline_function.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "sdk/mediation.h"

namespace sdk {

// How one simulated ad view (banner or medium rectangle) should look on screen.
struct AdViewLook {
  bool visible = false;  // shown by the game
  bool loaded = false;   // an ad arrived to fill it
  AdViewPosition position = AdViewPosition::BottomCenter;
  std::optional<eng::Vector2> customDp;  // a point from the top-left corner, in dp
  float widthPixels = 0;                 // banner width; 0 is the screen's
  std::optional<eng::Color> background;  // banner background, drawn even before a fill
  std::string_view network;              // the view's; valid for the Present call
};

// The simulated banner and medium rectangle as a phone shows them, over the game and under
// full-screen ads, on a kept-alive canvas made when a view first shows: the banner as a strip
// 50 dp high (labelled once an ad has filled it), the rectangle as a framed 300 x 250 dp box.
// Like the phone's views they take the taps that land on them.
class SimAdViews : public eng::Component {
  ENG_COMPONENT(SimAdViews, "Sdk.SimAdViews")
 public:
  static constexpr int kSortingOrder = 20000;  // over the game's collapsible frame (15000)
  static constexpr float kBannerHeightDp = 50;
  static constexpr float kMRecWidthDp = 300, kMRecHeightDp = 250;

  // Brings the views of the current engine up to date. `onClick(isBanner)` hears taps.
  using ClickFn = eng::InlineFunction<void(bool isBanner)>;
  static void Present(const AdViewLook& banner, const AdViewLook& mrec, ClickFn onClick);
  // The views of the current engine, if they were made.
  static SimAdViews* Find();

  eng::GameObject* bannerView() const { return banner_.get(); }
  eng::GameObject* mrecView() const { return mrec_.get(); }
  const std::string& bannerLabel() const;

 private:
  static SimAdViews* Make();
  void Apply(eng::GameObject* view, const AdViewLook& look, eng::Vector2 sizePixels);

  static inline eng::Ref<SimAdViews> current_;
  eng::Ref<eng::GameObject> banner_, mrec_;
  eng::Ref<eng::Image> bannerFill_;
  eng::Ref<eng::Text> bannerText_;
  eng::Ref<eng::GameObject> mrecContent_;
  ClickFn onClick_;
  std::string label_;  // the banner label being built
};

}  // namespace sdk
