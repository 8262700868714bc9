/*
 * Plays the win blink on one slice; the callback runs at once when the slice has no image,
 * otherwise after the last blink.
 */
#include "game/home/luckywheel/lucky_wheel_node.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"

namespace {
constexpr int kBlinks = 12;
}

void LuckyWheelNode::PlayAnimationReward(float duration, std::function<void()> onCompleted) {
  eng::Image* piece = _pieceImage.get();
  if (!piece) {
    if (onCompleted) eng::Guarded("LuckyWheelNode reward", onCompleted);
    return;
  }
  eng::Tweens::Kill(piece);
  piece->color = eng::Color::white();
  eng::Ref<eng::Image> image = piece;
  // Twelve yoyo legs are six trips out and back, ending on white.
  eng::DOColor(piece, _targetColor, duration / kBlinks)
      .SetLoops(kBlinks, eng::LoopType::Yoyo)
      .OnComplete([image, onCompleted = std::move(onCompleted)] {
        if (image) image->color = eng::Color::white();
        if (onCompleted) onCompleted();
      });
}
