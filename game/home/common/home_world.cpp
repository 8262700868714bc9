/*
 * Runs the tappable objects and decor pictures of the home's world. A press on a BoxTrigger
 * travels as a signal to PetChanger or WorldButton, which connect when enabled and disconnect when
 * disabled. The pet then cycles by itself: a press locks its collider and starts the touch clip,
 * and the end of a clip starts the idle clip and unlocks the collider. Decor updaters pull the
 * chosen option from the data manager, while SkeletonColorChanger tints a skeleton at once or
 * after a delay.
 */
#include "game/home/common/home_world.h"

#include <fmt/format.h>

#include "engine/async/delayed.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/decor/decor_data.h"

using namespace eng;

namespace Home {

// A sprite 10 units wide in a view of 16 gets 1.6, and one of 20 gets 1. A width of zero or less
// also gives 1, which keeps the division valid.
float FullWidthScale(float naturalWidth, float viewWidth) {
  if (naturalWidth <= 0 || naturalWidth >= viewWidth) return 1;
  return viewWidth / naturalWidth;
}

// The text is joined into clip names such as touch_dog and idle_dog, so changing a string here
// means renaming the skeleton's clips too. The return after the switch covers a value outside the
// enum.
std::string_view PetNameText(PetName pet) {
  switch (pet) {
    case PetName::chip:
      return "chip";
    case PetName::dog:
      return "dog";
    case PetName::reindeer:
      return "reindeer";
    case PetName::squidgame_girl:
      return "squidgame_girl";
    case PetName::squidgame_solider:
      return "squidgame_solider";
  }
  return "chip";
}

void BoxTrigger::OnEnable() { _box = GetComponent<BoxCollider2D>(); }

void BoxTrigger::EnableBoxCollider(bool enable) {
  if (_box) _box->set_enabled(enable);
}

void PetChanger::OnEnable() {
  if (_boxTrigger)
    pressed_ = _boxTrigger->OnPressed.Connect(this, [this](EntityName n) { OnPressed(n); });
  if (_skeleton)
    completed_ = _skeleton->state().Complete.Connect(
        this, [this](TrackEntry* e) { OnCompletedAnimation(e); });
}

void PetChanger::OnDisable() {
  pressed_.Disconnect();
  completed_.Disconnect();
}

void PetChanger::SetAnimation(const std::string& code, bool isLoop) {
  // An earlier pop-in may still be running; it is stopped so that two tweens don't both drive the
  // scale.
  Tweens::Kill(transform());
  transform()->set_localScale(Vector3{0, 0, 0});
  DOScale(transform(), 1.0f, Games::GameConfig::DefaultDuration).SetEase(Ease::OutBack);
  if (!_skeleton) return;
  _skeleton->state().SetAnimation(kTrack, code, isLoop);
  _skeleton->Animate(0);  // pose now, not on the next frame
}

void PetChanger::OnPressed(EntityName) {
  Framework::AudioHelper::PlaySound(ESound::home_touch_pet);
  if (_boxTrigger) _boxTrigger->EnableBoxCollider(false);
  if (_skeleton)
    _skeleton->state().SetAnimation(kTrack, fmt::format("touch_{}", PetNameText(_petName)), false);
}

void PetChanger::OnCompletedAnimation(TrackEntry*) {
  // Idle is started without looping: its own completion comes back here and starts it again. The
  // name is read afresh each time, so a pet set through SetPet shows from the next completion.
  if (_skeleton)
    _skeleton->state().SetAnimation(kTrack, fmt::format("idle_{}", PetNameText(_petName)), false);
  if (_boxTrigger) _boxTrigger->EnableBoxCollider(true);
}

void WorldButton::OnEnable() {
  if (_boxTrigger)
    pressed_ = _boxTrigger->OnPressed.Connect(this, [this](EntityName n) { OnPressed(n); });
}

void LuckyWheelButton::SetActiveTutorial(bool active) {
  if (_handTutorialGo) _handTutorialGo->SetActive(active);
}

void DecorSpriteUpdater::Refresh() {
  DataManager* dm = DataManager::Instance();
  auto* asset = dm->GetAsset<Decor::DecorAsset>();
  auto* data = dm->GetData<Decor::DataDecor>();
  if (!asset || !data || !_backgroundSr) return;
  // The same index finds the category and the saved selection, so selections are tied to the
  // category's position in the asset.
  const int index = asset->GetCategoryIndexByName(CategoryName());
  const Decor::CategoryAsset* category = asset->GetCategoryAssetByIndex(index);
  if (!category) return;
  // A selected ID with no matching option leaves the present sprite in place.
  if (const Decor::OptionData* option = category->GetOptionDataByID(data->GetSelectedItem(index)))
    _backgroundSr->set_sprite(option->ImageSprite);
}

}  // namespace Home

namespace Games {

namespace {
// Writes `out` only on success. "#FF8000" gives 1, 128/255 (about 0.5) and 0, with alpha staying
// at its preset 1; a fourth pair of digits replaces that alpha.
bool ParseHtmlColor(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int v = 0;
    for (char ch : text.substr(i * 2, 2)) {
      int d = (ch >= '0' && ch <= '9')   ? ch - '0'
              : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
              : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                         : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    c[i] = static_cast<float>(v) / 255.0f;
  }
  out = Color{c[0], c[1], c[2], c[3]};
  return true;
}
}  // namespace

void SkeletonColorChanger::ChangeColor(Color color) {
  Delayed::Call(this, kDelay, [this, color] {
    if (_meshRenderer) _meshRenderer->color = color;
  });
}

void SkeletonColorChanger::ChangeColor(const std::string& hexColor) {
  Color parsed{0, 0, 0, 0};
  ParseHtmlColor(hexColor, parsed);  // the result is used either way
  if (_meshRenderer) _meshRenderer->color = parsed;
}

}  // namespace Games
