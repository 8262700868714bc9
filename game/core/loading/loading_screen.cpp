/*
 * Drives the moving parts of the loading screen and sets the frame pacing. The jelly wave keeps
 * itself going through tween callbacks, each finished bounce starting the next, while the texts
 * and the scrolling texture advance in Update. For the character, CharacterLoadingSelector
 * activates the picture that matches the saved choice and then asks it to play a random entry from
 * the name list it gathered in Awake.
 */
#include "game/core/loading/loading_screen.h"

#include "engine/tween/tween_ui.h"
#include "game/core/data/data_manager.h"
#include "game/core/decor/decor_data.h"
#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"

void LitmitFps::Start() {
  eng::AppState& app = eng::Engine::Current().app();
  app.vSyncCount = 0;
  app.targetFrameRate = targetFrameRate;
}

// ---- LoadingJelly ----

namespace Loading {

void LoadingJelly::OnEnable() { PlayAnimation(1); }

void LoadingJelly::OnDisable() { Stop(); }

// The tween is killed first so that it can't move the jelly after the reset. Without the reset, a
// bounce cut off halfway would leave its raised position to be read as the next rest position, and
// the jelly would creep upwards.
void LoadingJelly::Stop() {
  _tween.Kill();
  if (eng::RectTransform* jelly = _moving.get()) jelly->set_anchoredPosition(_restPosition);
  _moving = nullptr;
}

void LoadingJelly::PlayAnimation(float duration) {
  if (_jellyTransforms.empty()) return;
  // The wave time is shared equally: with 4 jellies and 1 second, each bounce takes 0.25 s, half
  // of it rising and half falling.
  PlayAnimation(duration / static_cast<float>(_jellyTransforms.size()), 0);
}

void LoadingJelly::PlayAnimation(float duration, int index) {
  Stop();
  if (_jellyTransforms.empty()) return;
  // This wrap makes the wave endless: after the last of 3 jellies the callback asks for index 3,
  // which becomes 0.
  if (index < 0 || index >= static_cast<int>(_jellyTransforms.size())) index = 0;
  eng::RectTransform* jelly = _jellyTransforms[static_cast<size_t>(index)].get();
  if (!jelly) return;  // a jelly destroyed by the scene ends the wave
  _moving = jelly;
  _restPosition = jelly->anchoredPosition();
  const eng::Vector2 rest = _restPosition;
  _tween = eng::DOAnchorPos(jelly, {rest.x, rest.y + kRise}, duration / 2)
               .SetEase(eng::Ease::OutBack)
               .OnComplete([this, jelly, rest, duration, index] {
                 _tween = eng::DOAnchorPos(jelly, rest, duration / 2)
                              .SetEase(eng::Ease::InBack)
                              .OnComplete([this, duration, index] {
                                // Both are cleared before the next bounce, because its Stop would
                                // otherwise act on the tween whose callback is still running.
                                _tween = eng::Tween();
                                _moving = nullptr;
                                PlayAnimation(duration, index + 1);
                              });
               });
}

}  // namespace Loading

// ---- character ----

namespace Games {

void RandomAnimation::GetAllAnimationName() {
  _animationList.clear();
  eng::SkeletonGraphic* graphic = _skeletonGraphic.get();
  const eng::SkeletonData* data = graphic ? graphic->state().data() : nullptr;
  if (!data) return;
  for (const eng::SkeletonAnimationData& a : data->animations) _animationList.push_back(a.name);
}

void RandomAnimation::PlayRandomAnimation() {
  if (_animationList.empty() || !_skeletonGraphic) return;
  _skeletonGraphic->state().SetAnimation(0, FrameWorkUtility::PickRandom(_animationList), true);
}

void CharacterLoadingSelector::Setup() {
  for (const RandomAnimationConfig& c : _randomAnimations)
    if (Games::RandomAnimation* a = c.RandomAnimation.get()) a->gameObject()->SetActive(false);
  if (_randomAnimations.empty()) return;

  auto* decor = ServiceLocator::Global()->Get<DataManager>()->GetData<Decor::DataDecor>();
  // Without decor data the id is -1, which falls through to the first config unless a config uses
  // that ID.
  int id = decor ? decor->GetSelectedItem(0) : -1;
  const RandomAnimationConfig* chosen = nullptr;
  for (const RandomAnimationConfig& c : _randomAnimations)
    if (c.ID == id) {
      chosen = &c;
      break;
    }
  if (!chosen) {
    eng::Log::Warning("CharacterLoadingSelector: no loading animation for character {}", id);
    chosen = &_randomAnimations.front();
  }
  _currentAnimation = chosen->RandomAnimation;
  if (Games::RandomAnimation* a = _currentAnimation.get()) a->gameObject()->SetActive(true);
}

void CharacterLoadingSelector::PlayAnimation() {
  Setup();
  if (Games::RandomAnimation* a = _currentAnimation.get()) a->PlayRandomAnimation();
}

}  // namespace Games

// ---- TextAnim, Scroller ----

void TextAnim::Awake() { _text = GetComponent<eng::Text>(); }

void TextAnim::Update() {
  if (!_isEnable) return;
  if (_contents.empty()) {
    if (!_warnedEmpty) eng::Log::Warning("TextAnim on {}: no texts to show", gameObject()->name());
    _warnedEmpty = true;
    return;
  }
  float now = eng::Time::time();
  if (now < _targetTime) return;
  // The target starts at 0, so the first text normally appears on the first enabled update.
  // Counting from now means a long frame delays the next text instead of skipping through several.
  _targetTime = now + _timeInterval;
  if (_id >= static_cast<int>(_contents.size())) _id = 0;
  if (eng::Text* t = _text.get()) t->text = _contents[static_cast<size_t>(_id)];
  _id = (_id + 1) % static_cast<int>(_contents.size());
}

void Scroller::Awake() {
  if (_isRawImage)
    _rawImage = GetComponent<eng::RawImage>();
  else
    _image = GetComponent<eng::Image>();
}

void Scroller::Update() {
  // Scaling by the frame time keeps the speed independent of the frame rate: 0.5 per second over a
  // 0.02 s frame moves 0.01.
  const eng::Vector2 step{_x * eng::Time::deltaTime(), _y * eng::Time::deltaTime()};
  if (eng::RawImage* raw = _rawImage.get()) {
    raw->uvRect.x += step.x;
    raw->uvRect.y += step.y;
  } else if (eng::Image* image = _image.get()) {
    image->materialOffset = image->materialOffset + step;
  }
}
