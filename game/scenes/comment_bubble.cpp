// The comment bubble template of the preparation popup's feed.
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "game/core/comments/comment_control.h"
#include "game/scenes/home_scene.h"
#include "uikit/ui_build.h"

namespace GameScenes {

namespace {

// Returns a pointer into the shared sprite library, so the library has to be loaded before the
// template is built.
const eng::Sprite* Pic(const char* name) { return eng::SpriteLibrary::Instance().Get(name); }

}  // namespace

// Builds the template on the first call and returns the same object on later ones. The static Ref
// keeps hold of it between calls, so a change made to the returned object reaches everyone who
// uses the template.
eng::GameObject* CommentBubbleTemplate() {
  static eng::Ref<eng::GameObject> bubble;
  if (bubble) return bubble.get();
  eng::GameObject* t = eng::Engine::Current().CreateTemplate("CommentBubble");
  auto* rect = t->AddComponent<eng::RectTransform>();
  rect->set_anchorMin({0, 0});
  rect->set_anchorMax({0, 0});
  rect->set_pivot({0, 0});
  rect->set_sizeDelta({640, 100});
  auto* control = t->AddComponent<CommentControl>();
  control->rect = rect;
  eng::RectTransform* layout = ui::Rect(rect, {.name = "Layout",
                                               .pos = {110, 0},
                                               .size = {420, 90},
                                               .anchor = {0, 0.5f},
                                               .sprite = "home/comment_viewer"});
  // The control swaps between the viewer and streamer pictures set below, so it needs the Image
  // itself as well as the layout's rectangle.
  control->_layoutImage = layout->gameObject()->GetComponent<eng::Image>();
  control->layout_txt = layout;
  control->txt_content =
      ui::AddText(ui::Full(layout, "Text"), {.fontSize = 32, .color = ui::kInk, .bestFit = true});
  // The avatar's square spans x 10 to 100, leaving 10 before the layout at 110.
  eng::RectTransform* pop =
      ui::Rect(rect, {.name = "Pop", .pos = {10, 0}, .size = {90, 90}, .anchor = {0, 0.5f}});
  control->_localScale = pop;
  control->img_avatar = ui::AddImage(pop, "", eng::Color::white(), false);
  control->_viewerRectSprite = Pic("home/comment_viewer");
  control->_streamerRectSprite = Pic("home/comment_streamer");
  control->widthScaleText = 20;
  control->widthMaxScaleText = 520;
  bubble = t;
  return t;
}

}  // namespace GameScenes
