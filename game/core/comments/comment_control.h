#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/comments/comment_asset.h"
#include "game/core/pool/pool_manager.h"

struct Utilities {
  // rect's width = min(maxWidth, UTF-16 length of text x widthPerCharacter); height unchanged.
  static void WidthTextCalculator(eng::RectTransform* rect, std::string_view text,
                                  float widthPerCharacter, float maxWidth);
  static int Utf16Length(std::string_view utf8);
};

// One bubble of the comment feed: sized to its text, avatar popping in.
class CommentControl : public PoolElement {
  ENG_COMPONENT(CommentControl, "CommentControl")
 public:
  static constexpr float kAvatarPopDuration = 0.2f;
  static constexpr float kMoveUpDistance = 140.0f;

  // Scene data.
  float timeAnim = 0.3f;
  float widthMaxScaleText = 324;
  float widthScaleText = 40;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::RectTransform> layout_txt;
  eng::Ref<eng::Image> _layoutImage;
  eng::Ref<eng::Text> txt_content;
  eng::Ref<eng::Image> img_avatar;
  eng::Ref<eng::Transform> _localScale;
  const eng::Sprite* _viewerRectSprite = nullptr;
  const eng::Sprite* _streamerRectSprite = nullptr;

  eng::Tween Tween;

  // The text, the bubble's width for it, then the bubble's height grown to hold every line.
  void SetText(const std::string& text);
  // Shows the avatar and pops it in from scale 0 after the end of this frame.
  void Init(const eng::Sprite* avatar);
  void SetLayoutType(bool isViewer);
  void EnableAutoSizeFont(bool enable);
  void OnMoveUp(std::function<void()> callback);
  void OnDespawn();
  void SetLocalizeString(const LocalizedStringTable& tableReference, int64_t id);

  // Room for the longest comment, so a bubble reused for a longer text allocates nothing.
  static constexpr size_t kTextRoom = 64;
  void Awake() override {
    if (txt_content) txt_content->text.reserve(kTextRoom);
  }
  void OnSpawned() override {}
  void OnDespawned() override { Tween.Kill(); }

 private:
  void FitHeightToText();
  float _minHeight = 0;  // the template's height: a one-line bubble keeps it
};
