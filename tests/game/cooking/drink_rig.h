/*
 * Assembles a drink inside a running CookingRun and offers the readings that the drink tests
 * compare: pearls left, tea level, mouth position and sounds played. The constructor creates and
 * connects the parts in the build callback of run.Open(), so they wake already wired, and one
 * frame has passed when it returns. The pointers kept here own nothing, and those of parts left
 * out stay null.
 */
#pragma once
#include <vector>

#include "tests/game/cooking/cooking_run.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/cooking/bubbletea/bubble_tea_cup.h"

// A drink put together by hand, as the steps leave it: a cup whose tea mask stands at `tea`, a
// straw with its tip 2 units above the drink, and `bubbles` pearls. Parts the test leaves out
// stay missing.
struct DrinkRig {
  CookingRun run;
  BubbleTeaGame::BubbleTeaCup* drink = nullptr;
  BubbleTeaGame::Cup* cup = nullptr;
  BubbleTeaGame::Straw* straw = nullptr;
  std::vector<BubbleTeaGame::Bubble*> bubbles;

  // The defaults let a test name just what differs: {.bubbles = 3} still has a cup, a straw and
  // tea at 2.6.
  struct Parts {
    bool cup = true;
    bool straw = true;
    int bubbles = 0;
    float tea = 2.6f;
  };

  explicit DrinkRig(Parts parts) {
    using namespace BubbleTeaGame;
    run.Open([&](eng::Transform*) {
      eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
      eng::GameObject* root = eng::GameObject::Create("BubbleTea");
      drink = root->AddComponent<BubbleTeaCup>();
      auto* target = root->AddComponent<eng::BoxCollider2D>();
      target->set_isTrigger(true);
      // Off at first; a test that wants it on calls SetEnableCollider(true).
      target->set_enabled(false);
      drink->_collider = target;
      drink->_sortingGroup = root->AddComponent<eng::SortingGroup>();
      if (parts.cup) {
        eng::GameObject* c = eng::GameObject::Create("Cup", root->transform());
        cup = c->AddComponent<Cup>();
        eng::GameObject* mask = eng::GameObject::Create("TeaMask", c->transform());
        // The y scale of the mask is the tea height that Tea() later reads back.
        mask->transform()->set_localScale({2.6f, parts.tea, 1});
        cup->_teaMask = mask->transform();
        drink->SetCup(cup);
      }
      if (parts.straw) {
        eng::GameObject* s = eng::GameObject::Create("Straw", root->transform());
        straw = s->AddComponent<Straw>();
        straw->Tip = eng::GameObject::Create("Tip", s->transform())->transform();
        straw->Tip->set_localPosition({0, 2, 0});
        drink->SetStraw(straw);
      }
      for (int i = 0; i < parts.bubbles; ++i) {
        auto* b = eng::GameObject::Create("Bubble" + std::to_string(i), root->transform())
                      ->AddComponent<Bubble>();
        // Kept in the order of AddBubble(), so the last element is the newest pearl.
        bubbles.push_back(b);
        drink->AddBubble(b);
      }
    });
  }
  int BubblesLeft() const { return static_cast<int>(drink->Bubbles().size()); }
  float Tea() const { return cup ? cup->TeaLevel() : 0; }
  // Needs a straw; a rig built with straw = false has no tip to ask.
  eng::Vector3 Mouth() const { return straw->Tip->position(); }
  static eng::Vector3 Far() { return {0, 9, 0}; }
  int Plays(const std::string& clip) {
    auto& backend =
        dynamic_cast<eng::NullAudioBackend&>(run.engine.GetModule<eng::AudioSystem>().backend());
    int n = 0;
    // Counts from the start of the run, so a test that plays a clip in several stages compares
    // with an earlier count.
    for (auto& c : backend.calls)
      if (c.op == eng::NullAudioBackend::Op::Play && c.clip == clip) ++n;
    return n;
  }
};
