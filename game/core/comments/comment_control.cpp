/*
 * Fills, sizes and animates one comment bubble. SetText first estimates a width from the length of
 * the text, then measures the text wrapped at that width to find the height, so the two steps
 * depend on their order. Init pops the bubble in from zero scale, while OnMoveUp and OnDespawn
 * tween its position and its opacity over timeAnim. Parts that are not assigned are skipped.
 */
#include "game/core/comments/comment_control.h"

#include <algorithm>
#include <utility>

#include "engine/async/routine.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"

// Counts lead bytes: a one-byte letter, a two-byte letter and a four-byte symbol give 1 + 1 + 2 =
// 4.
int Utilities::Utf16Length(std::string_view utf8) {
  int units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += c >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
  }
  return units;
}

void Utilities::WidthTextCalculator(eng::RectTransform* rect, std::string_view text,
                                    float widthPerCharacter, float maxWidth) {
  if (!rect) return;
  // With 20 per character and a maximum of 150, five characters give 100 and ten are cut to 150.
  float width = std::min(maxWidth, static_cast<float>(Utf16Length(text)) * widthPerCharacter);
  rect->set_sizeDelta({width, rect->sizeDelta().y});
}

namespace {

eng::Routine PopIn(eng::Transform* target, float duration) {
  // The target, set to zero scale by Init, begins to grow only after the current frame has ended.
  co_await eng::WaitForEndOfFrame();
  eng::DOScale(target, 1.0f, duration).SetEase(eng::Ease::OutBack);
}

}  // namespace

void CommentControl::SetText(const std::string& text) {
  if (txt_content) txt_content->text = text;
  Utilities::WidthTextCalculator(layout_txt.get(), text, widthScaleText, widthMaxScaleText);
  FitHeightToText();
}

void CommentControl::FitHeightToText() {
  eng::RectTransform* r = layout_txt.get();
  if (!r || !txt_content) return;
  // The first height is kept as the minimum. Reading it anew each time would let one tall comment
  // set the minimum for the next text.
  if (_minHeight <= 0) _minHeight = r->sizeDelta().y;
  // Lines are broken a little narrower than the bubble, as a scaled bubble draws its text at a
  // font size that is not exactly in proportion; a word longer than the bubble widens it.
  constexpr float kWrapSlack = 0.96f, kPadding = 16;
  const float width = r->sizeDelta().x;
  const eng::Vector2 text = txt_content->PreferredSize(width * kWrapSlack);
  // At width 300 lines break at 288; a word 336 wide widens the bubble to 336 / 0.96 = 350.
  r->set_sizeDelta({std::max(width, text.x / kWrapSlack), std::max(_minHeight, text.y + kPadding)});
}

void CommentControl::Init(const eng::Sprite* avatar) {
  if (img_avatar) img_avatar->set_sprite(avatar);
  eng::Transform* pop = _localScale.get();
  if (!pop) return;
  pop->set_localScale({0, 0, 0});
  eng::StartRoutine(this, PopIn(pop, kAvatarPopDuration));
}

void CommentControl::SetLayoutType(bool isViewer) {
  if (_layoutImage) _layoutImage->set_sprite(isViewer ? _viewerRectSprite : _streamerRectSprite);
}

void CommentControl::EnableAutoSizeFont(bool enable) {
  if (txt_content) txt_content->resizeTextForBestFit = enable;
}

void CommentControl::OnMoveUp(std::function<void()> callback) {
  eng::RectTransform* r = rect.get();
  // Without a rect there is no tween and `callback` is not run.
  if (!r) return;
  float to = r->localPosition().y + kMoveUpDistance;
  Tween = eng::Tweens::To([r] { return r->anchoredPosition().y; },
                          [r](float y) {
                            r->set_anchoredPosition({r->anchoredPosition().x, y});
                          },
                          to, timeAnim)
              .SetTarget(r)
              .OnComplete([cb = std::move(callback)] {
                if (cb) cb();
              });
}

// Only fades: the object stays active and its alpha stays at 0 until something sets it again.
void CommentControl::OnDespawn() {
  auto* group = GetComponent<eng::CanvasGroup>();
  if (!group) return;
  eng::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
                  timeAnim)
      .SetTarget(group);
}

void CommentControl::SetLocalizeString(const LocalizedStringTable& /*tableReference*/,
                                       int64_t /*id*/) {
  // Measures the text already shown; the height stays as the last fit left it.
  if (txt_content)
    Utilities::WidthTextCalculator(layout_txt.get(), txt_content->text, widthScaleText,
                                   widthMaxScaleText);
}
