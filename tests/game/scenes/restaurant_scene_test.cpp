#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider2d.h"
#include "engine/ui/graphic.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/livestream/gift_popup.h"
#include "game/live/restaurant/conveyor.h"
#include "game/live/restaurant/dish.h"
#include "game/live/restaurant/dish_menu.h"
#include "game/live/restaurant/restaurant_handler.h"
#include "game/live/restaurant/restaurant_manager.h"
#include "game/live/restaurant/restaurant_popups.h"
#include "tests/game/scenes/game_run.h"
#include "uikit/wiring.h"

using namespace eng;
using Restaurant::Dish;
using Restaurant::DishStep;
using Restaurant::RestaurantHandler;

namespace {

// The Restaurant scene started directly, with a given balance.
struct RestaurantRun : GameRun {
  void Enter(int money) {
    engine->scenes().LoadScene("Restaurant");
    Seconds(0.1);
    DataUser* user = User();
    user->UpdateMoney(money - user->GetMoney());
    engine->scenes().LoadScene("Restaurant");
    Seconds(1);
    ASSERT_EQ(Active(), "Restaurant");
  }
  DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }
  RestaurantHandler* Handler() { return engine->FindObjectOfType<RestaurantHandler>(true); }
  UIManager* Ui() { return engine->FindObjectOfType<UIManager>(); }
  const DishOnConveyorSO* Menu() { return DataManager::Instance()->GetAsset<DishOnConveyorSO>(); }
  // The belt copy whose picture has that name (hidden ones too).
  DishOnConveyor* Belt(const std::string& name) {
    for (auto& d : engine->FindObjectOfType<Restaurant::Conveyor>()->dishes)
      if (d->displayRect->gameObject()->name() == name) return d.get();
    return nullptr;
  }
  bool Shown(PopupBase* p) { return p && p->CanvasGroup->alpha == 1; }
  // Picks the first three dishes of the menu off the belt.
  int PickThree() {
    int total = 0;
    for (int i = 0; i < 3; ++i) {
      const DishOnConveyorData& d = Menu()->Dishes[i];
      Click(d.DataSO->Name + "Dish");
      total += d.Cost;
    }
    return total;
  }
  void PayAndWait() {
    Click("PayButton");
    Seconds(3);
  }
  Dish* TableDish(int i) {
    return engine->FindGameObject("TableDish" + std::to_string(i + 1))->GetComponent<Dish>();
  }
  Collider2D* Mouth() { return engine->FindGameObject("Mouth")->GetComponent<Collider2D>(); }
  // One approach of the lifted portion to the mouth, and its leaving.
  void Touch(Dish* dish) {
    dish->Scoop(true);
    DishStep* step = dish->currentStep.get();
    step->OnTriggerEnter2D(Mouth());
    step->OnTriggerExit2D(Mouth());
    dish->Scoop(false);
  }
  // Eats a dish to its end, one contact per bite whatever its kind.
  void EatUp(Dish* dish) {
    for (int guard = 0; guard < 20 && dish->enabled(); ++guard) Touch(dish);
  }
};

// Every reference the builder sets is there, and a fresh scene shows 0 of 3 at 0$ with the pay
// button's off picture.
TEST_F(RestaurantRun, FreshSceneShowsAnEmptyOrder) {
  Enter(5000);
  for (const auto& e : log.sink().entries())
    EXPECT_EQ(e.text.find(GameScenes::kNotWired), std::string::npos) << e.text;
  RestaurantHandler* h = Handler();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->dishAmountText->text, "0/3");
  EXPECT_EQ(h->costText->text, "0$");
  EXPECT_EQ(h->buttonPay->GetComponent<Image>()->sprite(), h->_buttonOff);
  auto* conveyor = engine->FindObjectOfType<Restaurant::Conveyor>();
  EXPECT_EQ(conveyor->itemCount, static_cast<int>(Menu()->Dishes.size()));
  EXPECT_EQ(conveyor->dishes.size(), 2 * Menu()->Dishes.size());
}

// Three taps fill the places (the sum, the on picture, the pulse); a fourth does nothing; a
// table dish tapped goes back and its twin shows again, both popping in.
TEST_F(RestaurantRun, OrderingFillsThreePlacesAndGivesThemBack) {
  Enter(5000);
  RestaurantHandler* h = Handler();
  const int total = PickThree();
  EXPECT_EQ(h->dishAmountText->text, "3/3");
  EXPECT_EQ(h->costText->text, std::to_string(total) + "$");
  EXPECT_EQ(h->buttonPay->GetComponent<Image>()->sprite(), h->_buttonOn);
  EXPECT_TRUE(Tweens::IsTweening(h->buttonPay->transform()));
  const std::string fourth = Menu()->Dishes[3].DataSO->Name + "Dish";
  Click(fourth);
  EXPECT_EQ(h->dishAmountText->text, "3/3");
  EXPECT_FALSE(Belt(fourth)->isMovedToTable);

  DishOnConveyor* first = h->dishesOnConveyor[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->dishClone->displayRect->gameObject()->activeSelf());
  first->displayRect->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(first->isMovedToTable);
  EXPECT_EQ(h->dishesOnConveyor[0].get(), nullptr);
  EXPECT_EQ(h->dishAmountText->text, "2/3");
  EXPECT_TRUE(first->dishClone->displayRect->gameObject()->activeSelf());
  EXPECT_EQ(first->displayRect->localScale().x, 0);
  Seconds(DishOnConveyor::kPopSeconds + 0.1);
  EXPECT_FLOAT_EQ(first->displayRect->localScale().x, 1);
  EXPECT_FLOAT_EQ(first->dishClone->displayRect->localScale().x, 1);
  EXPECT_FALSE(Tweens::IsTweening(h->buttonPay->transform()));
}

// The hidden twin of a placed dish takes no tap, so one entry is never on the table twice.
TEST_F(RestaurantRun, HiddenTwinOfAPlacedDishCannotBePlaced) {
  Enter(5000);
  const std::string name = Menu()->Dishes[0].DataSO->Name;
  Click(name + "Dish");
  DishOnConveyor* twin = Belt(name + "DishCopy");
  ASSERT_NE(twin, nullptr);
  EXPECT_FALSE(twin->button->interactable);
  EXPECT_FALSE(twin->button->IsInteractable());
  EXPECT_EQ(Handler()->FilledPlaces(), 1);
}

// A balance equal to the total pays (the test is strictly less than); one coin short opens the
// not-enough-money popup and pays nothing; an empty place makes Pay do nothing; Pay takes one
// press.
TEST_F(RestaurantRun, PayBoundaryAndOnePress) {
  struct Case {
    int shortBy;
    bool pays;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.shortBy);
    Enter(0);
    int total = 0;
    for (int i = 0; i < 3; ++i) total += Menu()->Dishes[i].Cost;
    User()->UpdateMoney(total - c.shortBy - User()->GetMoney());
    Click(Menu()->Dishes[0].DataSO->Name + "Dish");
    Click("PayButton");
    EXPECT_FALSE(Shown(Ui()->GetPopup<PopupEnoughMoney>())) << "a place is empty";
    Click(Menu()->Dishes[1].DataSO->Name + "Dish");
    Click(Menu()->Dishes[2].DataSO->Name + "Dish");
    Click("PayButton");
    Click("PayButton");
    Seconds(0.2);
    EXPECT_EQ(Shown(Ui()->GetPopup<PopupEnoughMoney>()), !c.pays);
    EXPECT_EQ(User()->GetMoney(), c.pays ? 0 : total - c.shortBy);
    Seconds(3);
    EXPECT_EQ(RestaurantManager::Instance()->ScreenLive->activeSelf(), c.pays);
    if (c.pays) {
      EXPECT_TRUE(TableDish(0)->enabled());
    }
  }
}

// Continuous: a bite on contact, then one a second while it lasts; leaving stops the count and
// coming back bites at once; the last bite clears the eating state. Non-continuous: one bite per
// contact, the portion put down after each, its picture unchanged between bites.
TEST_F(RestaurantRun, BothBiteModes) {
  Enter(5000);
  Dish* dish = nullptr;
  PickThree();
  PayAndWait();
  for (int i = 0; i < 3; ++i)
    if (TableDish(i)->dishData.IsContinuous) dish = TableDish(i);
  ASSERT_NE(dish, nullptr) << "the menu's first three hold a continuous dish";
  dish->Scoop(true);
  DishStep* step = dish->currentStep.get();
  const size_t pictures = step->step.sprites.size();
  ASSERT_GE(pictures, 2u);
  step->OnTriggerEnter2D(Mouth());
  EXPECT_EQ(step->step.sprites.size(), pictures - 1);
  EXPECT_TRUE(step->iscountinueEating);
  Seconds(0.5);
  EXPECT_EQ(step->step.sprites.size(), pictures - 1);
  step->OnTriggerExit2D(Mouth());
  Seconds(1.5);
  EXPECT_EQ(step->step.sprites.size(), pictures - 1) << "away from the mouth nothing is eaten";
  step->OnTriggerEnter2D(Mouth());
  EXPECT_EQ(step->step.sprites.size(), pictures - 2) << "back at the mouth: a bite at once";
  Seconds(1.1 * static_cast<double>(pictures));
  EXPECT_TRUE(step->Finished());
  EXPECT_FALSE(step->iscountinueEating);
  // A bite on a finished portion does nothing.
  step->Eat();
  EXPECT_TRUE(step->Finished());

  Dish* plain = nullptr;
  for (int i = 0; i < 3; ++i)
    if (!TableDish(i)->dishData.IsContinuous) plain = TableDish(i);
  ASSERT_NE(plain, nullptr);
  plain->Scoop(true);
  DishStep* portion = plain->currentStep.get();
  const size_t left = portion->step.sprites.size();
  const Sprite* look = portion->spriteRenderer->sprite();
  portion->OnTriggerEnter2D(Mouth());
  EXPECT_EQ(portion->step.sprites.size(), left - 1);
  EXPECT_FALSE(plain->isScooping) << "put down after its bite";
  EXPECT_FALSE(portion->gameObject()->activeSelf());
  EXPECT_FALSE(portion->iscountinueEating);
  if (left > 1) {
    EXPECT_EQ(portion->spriteRenderer->sprite(), look);
  }
}

// After the last portion of the last dish: 1 s, happy, 1 s, the completed popup, its hearts and
// comments counting to their end over 2 s; the reward follows the viewer's order (none: 100).
TEST_F(RestaurantRun, MealEndsWithTheCompletedPopup) {
  Enter(5000);
  PickThree();
  PayAndWait();
  for (int i = 0; i < 3; ++i) EatUp(TableDish(i));
  EXPECT_TRUE(Handler()->IsAllDishesEaten());
  auto* popup = Ui()->GetPopup<Restaurant::PopupCompleted>();
  Character::MotionStateMachine* motion =
      ServiceLocator::Global()->Get<GameSession>()->CharacterMotion();
  Seconds(0.9);
  EXPECT_FALSE(Shown(popup));
  Seconds(0.2);
  EXPECT_EQ(motion->GetCurrentState(), &motion->HappyState);
  Seconds(1);
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(popup->_currentMoneyText->text, "100");
  Seconds(Restaurant::PopupCompleted::kCountSeconds + 0.1);
  const std::string hearts = popup->_heartCountText->text;
  Seconds(1);
  EXPECT_EQ(popup->_heartCountText->text, hearts) << "the count ended";
  EXPECT_NE(hearts, "0");
}

// The not-enough-money popup leads to the job or home, once.
TEST_F(RestaurantRun, NotEnoughMoneyLeadsToTheJob) {
  Enter(0);
  PickThree();
  Click("PayButton");
  Seconds(0.2);
  ASSERT_TRUE(Shown(Ui()->GetPopup<PopupEnoughMoney>()));
  Click("EnoughMoneyCloseButton");
  EXPECT_FALSE(Shown(Ui()->GetPopup<PopupEnoughMoney>()));
  Click("PayButton");
  Click("EnoughMoneyJobButton");
  Click("EnoughMoneyJobButton");
  Seconds(4);
  EXPECT_EQ(Active(), "JobGame");
}

// A broken menu is refused with one line naming the file and the field.
TEST(DishMenu, BrokenMenuIsRefusedNamingTheField) {
  eng::ScopedLogCapture log;
  EXPECT_NE(DishOnConveyorSO::LoadFile(), nullptr) << "the shipped menu reads";
  const std::string dish =
      R"("DataSO":{"Name":"A","Data":{"AnimationType":"happy","FoodSprite":"f",)";
  struct Case {
    std::string text;
    const char* field;
  };
  const Case cases[] = {
      {R"({"Dishes":[]})", "Dishes holds no dish"},
      {"{\"Dishes\":[{\"Cost\":5," + dish + R"("Steps":[]}}}]})", "Dishes[0].DataSO.Data.Steps"},
      {"{\"Dishes\":[{\"Cost\":5," + dish + R"("Steps":[{"sprites":[]}]}}}]})",
       "Dishes[0].DataSO.Data.Steps[0].sprites"},
      {"{\"Dishes\":[{\"Cost\":5," + dish +
           R"("FoodStatusSprites":["a","b"],"Steps":[{"sprites":["s"]}]}}}]})",
       "Dishes[0].DataSO.Data.FoodStatusSprites"},
      {"{\"Dishes\":[{\"Cost\":\"x\"," + dish + R"("Steps":[{"sprites":["s"]}]}}}]})",
       "Dishes[0].Cost"},
      {R"({"Dishes":[{"Cost":5,"DataSO":{"Name":"A","Data":{"AnimationType":"dance","FoodSprite":"f","Steps":[{"sprites":["s"]}]}}}]})",
       "Dishes[0].DataSO.Data.AnimationType"},
      {"not json", "restaurant.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    log.sink().Clear();
    EXPECT_EQ(DishOnConveyorSO::LoadJson(c.text, "restaurant.json"), nullptr);
    ASSERT_EQ(log.sink().Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("restaurant.json"));
    EXPECT_TRUE(log.Contains(c.field));
  }
}

// Without a menu the scene says so and shows its way home.
TEST_F(RestaurantRun, NoMenuShowsTheWayHome) {
  Enter(100);
  for (auto& a : DataManager::Instance()->AssetsList)
    if (std::dynamic_pointer_cast<DishOnConveyorSO>(a)) a = nullptr;
  engine->scenes().LoadScene("Restaurant");
  Seconds(1);
  GameObject* panel = engine->FindGameObject("NoMenuPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  Click("HomeButton");
  Seconds(4);
  EXPECT_EQ(Active(), "Home");
}

// The live show's gift is a dish of the menu; without a menu the popup goes on without one.
TEST_F(RestaurantRun, GiftIsDrawnFromTheDishMenu) {
  Enter(100);
  engine->scenes().LoadScene("Livestream");
  Seconds(1);
  auto* gift = engine->FindObjectOfType<Livestream::GiftPopup>();
  ASSERT_NE(gift, nullptr);
  ASSERT_EQ(gift->_giftData, Menu());
  for (int i = 0; i < 10; ++i) {
    gift->SetUp();
    const Sprite* food = gift->_foodImage->sprite();
    bool onMenu = false;
    for (const auto& d : Menu()->Dishes) onMenu |= d.DataSO->Data.FoodSprite == food;
    EXPECT_TRUE(onMenu);
    EXPECT_EQ(gift->_foodIconImage->sprite(), food);
  }
  gift->_giftData = nullptr;
  gift->_foodImage->set_sprite(nullptr);
  gift->SetUp();
  EXPECT_EQ(gift->_foodImage->sprite(), nullptr);
}

}  // namespace
