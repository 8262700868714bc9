/*
 * Builds a small stand-alone scene of three spinning shapes and, when UI is built in, a title and
 * a button that counts its taps. RegisterPlaceholderScene adds the sprites to the library and then
 * registers BuildPlaceholder as the scene's builder. The shapes find their sprites by name, so the
 * names in kShapes link the two steps.
 */
#include "app/scene_registrations.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#ifdef SNACK_HAVE_UI
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#endif

namespace app {

namespace {

// Turns its object slowly so a run shows something alive.
class Spinner : public eng::Component {
  ENG_COMPONENT(Spinner, "App.Spinner")
 public:
  float degreesPerSecond = 45;
  void Update() override {
    eng::Vector3 e = transform()->localEulerAngles();
    // Scaling by the frame time keeps the speed independent of the frame rate: 30 degrees per
    // second over a frame of 1/60 s adds 0.5 degrees.
    e.z += degreesPerSecond * eng::Time::deltaTime();
    transform()->set_localEulerAngles(e);
  }
};

struct Shape {
  const char* sprite;
  eng::SpriteShape shape;
  eng::Color color;
};
// BuildPlaceholder indexes entries 0 to 2, so this table must keep at least three.
const Shape kShapes[] = {
    {"App.Placeholder.Star", eng::SpriteShape::Star, {1, 0.8f, 0.2f}},
    {"App.Placeholder.Heart", eng::SpriteShape::Heart, {0.95f, 0.35f, 0.45f}},
    {"App.Placeholder.Ball", eng::SpriteShape::Ellipse, {0.3f, 0.7f, 1}},
};

void AddPlaceholderSprites() {
  for (const Shape& k : kShapes) {
    eng::Sprite s;
    s.name = k.sprite;
    s.shape = k.shape;
    s.color = k.color;
    s.size = {160, 160};
    eng::SpriteLibrary::Instance().Add(std::move(s));
  }
}

void BuildPlaceholder() {
  auto* cam = eng::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<eng::Camera>();

  for (int i = 0; i < 3; ++i) {
    auto* shape = eng::GameObject::Create(fmt::format("Shape {}", i + 1));
    // The three shapes stand at x = -3, 0 and 3, and turn at 30, 60 and 90 degrees per second.
    shape->transform()->set_position({static_cast<float>(i - 1) * 3, 2, 0});
    shape->AddComponent<eng::SpriteRenderer>()->SetSprite(kShapes[i].sprite);
    shape->AddComponent<Spinner>()->degreesPerSecond = 30.0f * static_cast<float>(i + 1);
  }

#ifdef SNACK_HAVE_UI
  eng::Canvas* canvas = eng::UI::CreateCanvas("Canvas");
  eng::RectTransform* title = eng::UI::CreateElement("Title", canvas->transform());
  title->set_anchoredPosition({0, -300});
  title->set_sizeDelta({800, 120});
  auto* titleText = title->gameObject()->AddComponent<eng::Text>();
  titleText->text = "snackstream";
  titleText->fontSize = 72;
  titleText->alignment = eng::TextAnchor::MiddleCenter;

  eng::RectTransform* play = eng::UI::CreateElement("Play", canvas->transform());
  play->set_anchoredPosition({0, -600});
  play->set_sizeDelta({420, 140});
  play->gameObject()->AddComponent<eng::Image>()->color = {0.25f, 0.75f, 0.4f, 1};
  auto* button = play->gameObject()->AddComponent<eng::Button>();
  eng::RectTransform* label = eng::UI::CreateElement("Label", play);
  label->StretchToParent();
  auto* labelText = label->gameObject()->AddComponent<eng::Text>();
  labelText->text = "Play";
  labelText->alignment = eng::TextAnchor::MiddleCenter;
  // Keeps the label, which stretches over the whole button, out of UI raycasts, so a tap lands on
  // the button's own image.
  labelText->raycastTarget = false;
  // Each tap shows up in the title, so a script can see the button work.
  eng::Ref<eng::Text> shown = titleText;
  // The lambda is mutable so that `taps` lives on between calls: the first tap shows "Tapped 1",
  // the second "Tapped 2". The title is held through a Ref and tested before use, and a tap with
  // no title left is not counted.
  button->onClick.AddListener(button, [shown, taps = 0]() mutable {
    if (shown) shown->text = fmt::format("Tapped {}", ++taps);
  });
#endif
}

}  // namespace

// The sprites are added here, not in the builder, so they are in the library before the scene can
// load and are not added again when it is rebuilt.
void RegisterPlaceholderScene(eng::Engine& engine) {
  AddPlaceholderSprites();
  engine.scenes().Register(kPlaceholderScene, "Scenes/Placeholder", BuildPlaceholder);
}

}  // namespace app
