/*
 * Assembles an order card as a tree of UI objects, fills it with one order and scales it in and
 * out. Build makes the parts and keeps references to them, SetUpData writes an order into those
 * parts, and ShowUp and Hide work on the scale of _content, leaving the root alone. The plates are
 * told apart by their Type, so one card serves both foods. Fill the card before ShowUp, which
 * changes no content itself.
 */
#include "game/home/order/mission_panel.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "uikit/ui_build.h"

namespace Games::Mission {

namespace {

namespace ui = GameScenes::ui;

// A plate of the order card with room for `pictures` order pictures.
PlateContent* BuildPlate(const char* name, eng::Transform* parent, EFoodType type, int pictures) {
  auto* plate = ui::Part<PlateContent>(parent, name);
  plate->Type = type;
  for (int i = 0; i < pictures; ++i)
    plate->ImgList.emplace_back(ui::Part<eng::Image>(plate->transform(), "Picture"));
  return plate;
}

}  // namespace

MissionPanel* MissionPanel::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "MissionPanel"});
  auto* p = root->gameObject()->AddComponent<MissionPanel>();
  eng::RectTransform* content = ui::Rect(root, {.name = "Content"});
  p->_content = content;
  p->_avatarImage = ui::Part<eng::Image>(content, "Avatar");
  p->_nameText = ui::Part<eng::Text>(content, "Name");
  p->_rewardText = ui::Part<eng::Text>(content, "Reward");
  p->_plateContentList.emplace_back(BuildPlate("JellyPlate", content, EFoodType::Jelly, 3));
  p->_plateContentList.emplace_back(BuildPlate("DalgonaPlate", content, EFoodType::Dalgona, 1));
  return p;
}

// The avatar, name and reward are written for whatever type is passed. A type without a plate,
// such as None, leaves both plates inactive and ends at the lookup below.
void MissionPanel::SetUpData(const eng::Sprite* avatar, const std::string& userName, EFoodType type,
                             const std::vector<const eng::Sprite*>& spriteLst, int reward) {
  if (_avatarImage) _avatarImage->set_sprite(avatar);
  if (_nameText) _nameText->text = userName;
  if (_rewardText) _rewardText->text = std::to_string(reward);
  for (auto& plate : _plateContentList)
    if (plate) plate->gameObject()->SetActive(plate->Type == type);

  auto it = std::ranges::find_if(_plateContentList,
                                 [type](const auto& p) { return p && p->Type == type; });
  if (it == _plateContentList.end()) return;
  auto& imgs = (*it)->ImgList;
  // Indexes past the end give null: a jelly order with two sprites makes pick(2) null, which turns
  // the third picture transparent.
  auto pick = [&](size_t i) { return i < spriteLst.size() ? spriteLst[i] : nullptr; };
  auto img = [&](size_t i) { return i < imgs.size() ? imgs[i].get() : nullptr; };
  if (type == EFoodType::Jelly) {
    if (auto* i0 = img(0)) i0->set_sprite(pick(0));
    if (auto* i1 = img(1)) i1->set_sprite(pick(1));
    if (auto* i2 = img(2)) {
      // An order without glitter keeps the glitter spot, see-through.
      const eng::Sprite* glitter = pick(2);
      if (glitter) i2->set_sprite(glitter);
      // Alpha is written in both cases because the card can be filled again: an order without
      // glitter leaves it at 0, and the next one with glitter has to bring it back to 1.
      i2->color.a = glitter ? 1.0f : 0.0f;
    }
  } else if (type == EFoodType::Dalgona) {
    if (auto* i0 = img(0)) i0->set_sprite(pick(0));
  }
}

void MissionPanel::ShowUp(std::function<void()> onCompleted) {
  eng::Transform* t = _content.get();
  if (!t) {
    // With no content there is nothing to animate, yet the callback still runs so that a caller
    // waiting for it can go on.
    if (onCompleted) onCompleted();
    return;
  }
  eng::Tweens::Kill(t);
  // The tween starts from the current scale, so this reset makes a card that is already visible
  // pop in from nothing too.
  t->set_localScale(eng::Vector3::zero());
  eng::DOScale(t, 1.0f, kShowUpDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
      });
}

void MissionPanel::Hide(float duration) {
  eng::Transform* t = _content.get();
  if (!t) return;
  eng::Tweens::Kill(t);
  eng::DOScale(t, 0.0f, duration).SetEase(eng::Ease::InBack);
}

void MissionPanel::Hide() {
  eng::Transform* t = _content.get();
  if (!t) return;
  // A tween still running would write the scale again after the reset, so it is stopped first.
  eng::Tweens::Kill(t);
  t->set_localScale(eng::Vector3::zero());
}

}  // namespace Games::Mission
