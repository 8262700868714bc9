#pragma once
#include <deque>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace sdk {

// Toasts as a phone shows them: one at a time, white text on a dark box above the bottom of the
// screen and over everything else, for its length of real time; a toast asked for while another
// shows waits its turn. Lives on a kept-alive canvas made with the first toast.
class SimToastView : public eng::Component {
  ENG_COMPONENT(SimToastView, "Sdk.SimToastView")
 public:
  static constexpr int kSortingOrder = 31000;  // over the game, its overlays and full-screen ads
  static constexpr double kShortSeconds = 2.0, kLongSeconds = 3.5;

  static void Show(const std::string& text, double seconds);
  // The toasts of the current engine, if one was shown.
  static SimToastView* Find();

  void Update() override;
  // The toast on screen, or the empty text.
  std::string shownText() const;

 private:
  static SimToastView* Make();
  void Next();

  static inline eng::Ref<SimToastView> current_;
  std::deque<std::pair<std::string, double>> waiting_;
  double shownUntil_ = 0;
  eng::Ref<eng::GameObject> box_;
  eng::Ref<eng::Text> text_;
};

}  // namespace sdk
