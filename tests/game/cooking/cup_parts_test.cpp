#include <gtest/gtest.h>

#include "tests/game/cooking/drink_rig.h"

#include "engine/tween/tween.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"

using namespace BubbleTeaGame;

namespace {

constexpr int kCupLayer = 8;

// What a part hears when it touches an object on a layer.
eng::Collision2D Touch(int layer) {
  eng::Collision2D c;
  c.layer = layer;
  return c;
}

struct PartsRig : DrinkRig {
  Lid* lid = nullptr;
  Topping* topping = nullptr;
  PartsRig() : DrinkRig({.bubbles = 3}) {
    run.engine.SetLayerName(kCupLayer, "Cup");
    eng::GameObject* l = eng::GameObject::Create("Lid", drink->transform());
    l->AddComponent<eng::Rigidbody2D>();
    auto* rim = l->AddComponent<eng::BoxCollider2D>();
    lid = l->AddComponent<Lid>();
    lid->Rb = l->GetComponent<eng::Rigidbody2D>();
    lid->ItemCollider = rim;
    drink->SetLid(lid);
    eng::GameObject* t = eng::GameObject::Create("Topping", drink->transform());
    t->AddComponent<eng::Rigidbody2D>();
    topping = t->AddComponent<Topping>();
    topping->Rb = t->GetComponent<eng::Rigidbody2D>();
    topping->ItemCollider = t->AddComponent<eng::CircleCollider2D>();
    drink->SetTopping(topping);
    // Out of the simulation unless a test lets one fall: the handlers are called directly.
    lid->Rb->set_simulated(false);
    topping->Rb->set_simulated(false);
  }
};

// The contact table: which part reacts to which layer, and how often.
TEST(CupPartsTest, ContactTable) {
  PartsRig rig;
  const int other = 0;
  // The lid: only the cup stops it, once; other layers change nothing.
  rig.lid->Setup({});
  rig.run.Step(0.5);  // grown in and falling
  EXPECT_EQ(rig.lid->Rb->bodyType(), eng::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(rig.lid->ItemCollider->enabled());
  rig.lid->OnCollisionEnter2D(Touch(other));
  EXPECT_EQ(rig.Plays("drop_lid"), 0);
  EXPECT_EQ(rig.lid->Rb->bodyType(), eng::RigidbodyType2D::Dynamic);
  rig.lid->OnCollisionEnter2D(Touch(kCupLayer));
  EXPECT_EQ(rig.Plays("drop_lid"), 1);
  EXPECT_EQ(rig.lid->Rb->bodyType(), eng::RigidbodyType2D::Static);
  EXPECT_FALSE(rig.lid->ItemCollider->enabled());

  // The straw: every touch of the cup plays, snaps it to the centre line and shakes pearls.
  rig.straw->transform()->set_localPosition({0.4f, 1, 0});
  rig.straw->OnCollisionEnter2D(Touch(other));
  EXPECT_EQ(rig.Plays("drop_straw"), 0);
  for (int touch = 1; touch <= 2; ++touch) {
    eng::Tweens::KillAll();
    rig.straw->transform()->set_localPosition({0.4f, 1, 0});
    rig.straw->OnCollisionEnter2D(Touch(kCupLayer));
    EXPECT_EQ(rig.Plays("drop_straw"), touch);
    EXPECT_FLOAT_EQ(rig.straw->transform()->localPosition().x, 0);
    EXPECT_FLOAT_EQ(rig.straw->transform()->localPosition().y, 1);
    EXPECT_TRUE(eng::Tweens::IsTweening(rig.bubbles.back()->transform()));
  }

  // The topping: its first touch of anything after Setup plays, later ones do not.
  int straws = rig.Plays("drop_straw");
  rig.topping->Setup({});
  rig.topping->OnCollisionEnter2D(Touch(other));
  rig.topping->OnCollisionEnter2D(Touch(kCupLayer));
  EXPECT_EQ(rig.Plays("drop_straw"), straws + 1);
  rig.topping->Setup({});
  rig.topping->OnCollisionEnter2D(Touch(kCupLayer));
  EXPECT_EQ(rig.Plays("drop_straw"), straws + 2);
}

// The engine's contact calls reach the lid: dropped over a body on the "Cup" layer it stops there.
TEST(CupPartsTest, ALidFallingOntoTheCupStopsOnIt) {
  PartsRig rig;
  eng::GameObject* rimGo = eng::GameObject::Create("Rim");
  rimGo->set_layer(kCupLayer);
  rimGo->transform()->set_position({0, -2, 0});
  rimGo->AddComponent<eng::BoxCollider2D>()->set_size({4, 0.2f});
  rig.lid->ItemCollider.get()->set_enabled(false);
  rig.lid->Rb->set_simulated(true);
  rig.lid->transform()->set_position({0, 0, 0});
  rig.lid->Setup(rig.lid->transform()->localPosition());
  rig.run.Step(2);
  EXPECT_EQ(rig.Plays("drop_lid"), 1);
  EXPECT_EQ(rig.lid->Rb->bodyType(), eng::RigidbodyType2D::Static);
  float y = rig.lid->transform()->position().y;
  EXPECT_GT(y, -2);
  rig.run.Step(1);
  EXPECT_FLOAT_EQ(rig.lid->transform()->position().y, y);
}

// The topping hears only its first touch, then no more calls come to it.
TEST(CupPartsTest, AToppingDroppedOnTheCupSoundsOnceAndStopsListening) {
  PartsRig rig;
  eng::GameObject* floor = eng::GameObject::Create("Floor");
  floor->transform()->set_position({0, -2, 0});
  floor->AddComponent<eng::BoxCollider2D>()->set_size({4, 0.2f});
  rig.topping->Rb->set_simulated(true);
  rig.topping->transform()->set_position({0, 0, 0});
  rig.topping->Setup(rig.topping->transform()->localPosition());
  EXPECT_NE(rig.topping->GetComponent<FirstTouch>(), nullptr);
  rig.run.Step(2);
  EXPECT_TRUE(rig.topping->IsDropped());
  EXPECT_EQ(rig.Plays("drop_straw"), 1);
  EXPECT_EQ(rig.topping->GetComponent<FirstTouch>(), nullptr);
  // A new Setup (the topping back from its pool) listens again.
  rig.topping->Setup({0, 0, 0});
  EXPECT_FALSE(rig.topping->IsDropped());
  EXPECT_NE(rig.topping->GetComponent<FirstTouch>(), nullptr);
}

TEST(CupPartsTest, ALidGrowsInFromNothingAndShrinksBackInItsPool) {
  PartsRig rig;
  EXPECT_EQ(rig.lid->transform()->localScale(), eng::Vector3::zero());
  rig.lid->Setup({});
  EXPECT_EQ(rig.lid->Rb->bodyType(), eng::RigidbodyType2D::Static);
  rig.run.Step(0.5);
  EXPECT_EQ(rig.lid->transform()->localScale(), eng::Vector3::one());
  rig.lid->OnDespawned();
  EXPECT_EQ(rig.lid->transform()->localScale(), eng::Vector3::zero());
}

TEST(CupPartsTest, PearlsSetUpWithATiltAndOneLateSound) {
  PartsRig rig;
  Bubble* b = rig.bubbles[0];
  b->Setup({0.2f, -0.1f, 0});
  EXPECT_EQ(b->transform()->localPosition(), (eng::Vector3{0.2f, -0.1f, 0}));
  float tilt = b->transform()->localEulerAngles().z;
  EXPECT_EQ(tilt, std::floor(tilt));
  EXPECT_GE(tilt, -90);
  EXPECT_LE(tilt, 89);
  EXPECT_TRUE(b->IsDropped());
  b->PlaySound();  // dropped already: nothing more
  rig.run.Step(0.7);
  EXPECT_EQ(rig.Plays("drop_straw"), 0);
  rig.run.Step(0.4);
  EXPECT_EQ(rig.Plays("drop_straw"), 1);
}

// Completion: the drink becomes a still picture on the "UI" layer that survives scene loads;
// parts that were never added are skipped.
void CheckCompletion(DrinkRig& rig, Lid* lid, Topping* topping) {
  eng::Engine& engine = rig.run.engine;
  rig.run.Step(0.1);
  BubbleTeaController::OnGameCompleted.Emit();
  rig.run.Step(0.1);
  const int ui = engine.NameToLayer("UI");
  EXPECT_EQ(rig.drink->gameObject()->layer(), ui);
  EXPECT_EQ(rig.drink->transform()->GetChild(0)->gameObject()->layer(), ui);
  EXPECT_TRUE(rig.drink->_sortingGroup->enabled());
  EXPECT_EQ(rig.drink->gameObject()->scene(), &engine.keptAliveScene());
  EXPECT_FLOAT_EQ(rig.drink->transform()->position().y, BubbleTeaCup::kCompleteY);
  if (lid) {
    EXPECT_EQ(lid->Rb.get(), nullptr);
  }
  if (topping) {
    EXPECT_EQ(topping->ItemCollider.get(), nullptr);
  }
  rig.run.Step(1.5);
  EXPECT_NEAR(rig.drink->transform()->localScale().x, BubbleTeaCup::kCompleteScale, 1e-3);
  EXPECT_NEAR(rig.drink->transform()->eulerAngles().z, BubbleTeaCup::kCompleteTilt, 1e-2);
  float y = rig.drink->transform()->position().y;
  rig.run.Step(0.7);
  EXPECT_GT(rig.drink->transform()->position().y, y);  // bobbing
  rig.drink->StopCompletedAnim();
  EXPECT_EQ(rig.drink->gameObject()->layer(), 0);
  EXPECT_FALSE(eng::Tweens::IsTweening(rig.drink->transform()));
}

// Completion: the drink becomes a still picture on the "UI" layer that survives scene loads.
TEST(CupPartsTest, CompletionMakesAStillPicture) {
  PartsRig rig;
  CheckCompletion(rig, rig.lid, rig.topping);
}

// Mend: parts never added (no lid, straw or topping, no pearls) are skipped.
TEST(CupPartsTest, CompletionSkipsMissingParts) {
  DrinkRig rig({.straw = false});
  CheckCompletion(rig, nullptr, nullptr);
}

}  // namespace
