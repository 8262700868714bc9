#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "game/core/money/money_manager.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/live/livestream/eat_fast_button.h"
#include "game/live/supermarket/checkout.h"
#include "game/live/supermarket/eating_show.h"
#include "game/live/supermarket/store.h"
#include "tests/game/scenes/flight_check.h"
#include "tests/game/scenes/show_run.h"

namespace {

using namespace Supermarket;

// The Supermarket scene entered with a balance, the doors opened.
struct Market : ShowRun {
  SupermarketController* c = nullptr;

  void Enter(int money) {
    User()->UpdateMoney(money);
    Load("Supermarket");
    c = Find<SupermarketController>();
    ASSERT_NE(c, nullptr);
    Click("OpenDoorButton");
    Seconds(1.2);
  }
  Basket* GetBasket() { return c->GetBasket(); }
  ItemBase* Item(int id) { return c->GetItemInStore(id); }
  // A product tapped on its shelf (as the tap dispatch does), and its flight waited for.
  void Buy(int id, double wait = 1.4) {
    Item(id)->OnMouseButtonDown();
    Seconds(wait);
  }
  bool Shown(PopupBase* p) {
    return p && p->gameObject()->name().find("[Showing]") != std::string::npos;
  }
  NotEnoughMoneyPopup* Short() { return c->UiManager->GetPopup<NotEnoughMoneyPopup>(); }
  StoreScreen* Store() { return c->Screen(); }
  ScanMachine* Scanner() { return c->GetScanMachine(); }
  LivestreamController* Show() { return c->_livestreamController.get(); }
  bool ConfirmEnabled() { return Store()->_confirmOrderButton->_enableToClick; }

  // The order confirmed, every product scanned and paid; the show starts 2 s later.
  void Checkout() {
    Click("ConfirmButton");
    Frames(2);
    while (true) {
      eng::Transform* counter = Scanner()->_containerFood.get();
      OrderingFood* next = nullptr;
      for (int i = 0; i < counter->childCount(); ++i)
        if (counter->GetChild(i)->gameObject()->activeSelf())
          next = counter->GetChild(i)->gameObject()->GetComponent<OrderingFood>();
      if (!next) break;
      next->_isTriggered = true;
      next->OnScanItem.Emit(next);
      Seconds(1.7);
    }
    Click("BuyButton");
    Seconds(2.2);
  }
  SupermarketFoodBase* Served(int i) { return Show()->_foods.at(i).get(); }
  eng::Vector3 Mouth() { return Show()->Mouth()->position(); }
  // Pressed on the product, the pointer put where the product (or its piece) reaches the mouth,
  // held there, released.
  void Feed(SupermarketFoodBase* f, eng::Vector3 offset, double seconds) {
    eng::Vector2 at = ShowRun::Screen(f->transform()->position());
    eng::Vector2 mouth = ShowRun::Screen(Mouth() - offset);
    Down(at);
    Move(mouth);
    Seconds(seconds);
    Up(mouth);
    Frames(1);
  }
  void Unbox(SupermarketFoodBase* f) {
    f->OnMouseButtonUp();
    Seconds(0.4);
  }
  // The pointer at a world point (no press), as the next drag reads it.
  void PointAt(eng::Vector3 world) {
    eng::Input::Get().QueuePointerMove(ShowRun::Screen(world));
    Frames(1);
  }
  // Whole: a bite with the product at the mouth. Piece: a press makes a piece, eaten at the
  // mouth. Drink: lifted and sipped. Each followed by the character's animations.
  void Bite(SupermarketFoodBase* f) {
    f->transform()->set_position(Mouth());
    PointAt(Mouth());
    f->OnMouseButtonDrag();
    Seconds(2.5);
  }
  void EatPiece(SupermarketFoodBase* f) {
    PointAt(f->transform()->position());
    f->OnMouseButtonDown();
    if (FoodPiece* piece = f->_currentPiece.get()) piece->transform()->set_position(Mouth());
    PointAt(Mouth() - PieceOffset(f));
    f->OnMouseButtonDrag();
    Seconds(2.5);
  }
  eng::Vector3 PieceOffset(SupermarketFoodBase* f) {
    return {0, f->_offsetY * f->transform()->lossyScale().y, 0};
  }
};

// Ids of the catalogue (assets/config/supermarket.json).
// Lines of the capture that contain `text`.
int Lines(eng::ScopedLogCapture& log, std::string_view text) {
  int n = 0;
  for (const auto& e : log.sink().entries())
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

constexpr int kCola = 1, kChips = 3, kApple = 5, kBanana = 6, kChocolate = 8;

TEST(SupermarketPayBack, IsOneAndAFifthTruncated) {
  const std::pair<int, int> kTable[] = {{10, 12}, {7, 8}, {5, 6}, {1, 1}, {0, 0}, {20, 24}};
  for (auto [price, back] : kTable) EXPECT_EQ(PayBack(price), back) << price;
}

TEST(SupermarketCatalogue, RefusesWhatCannotBeEatenAndBrokenFiles) {
  eng::ScopedLogCapture log;
  auto asset = SupermarketAsset::LoadJson(R"({"SupermarketAsset": {"DataList": [
    {"Name": "cola", "Id": 1, "Taste": "happy", "Price": 10, "StoreSprite": "p",
     "IsDrink": true, "HasFoodPiece": true, "PieceSprite": "l", "PhaseSprites": ["a", "b", "c"]},
    {"Name": "flat_cola", "Id": 2, "Taste": "happy", "Price": 10, "StoreSprite": "p",
     "IsDrink": true, "HasFoodPiece": true, "PieceSprite": "l", "PhaseSprites": ["a", "b"]},
    {"Name": "crumbs", "Id": 3, "Taste": "sour", "Price": 5, "StoreSprite": "p",
     "HasFoodPiece": true, "PieceSprite": "c", "PhaseSprites": ["a", "b"]},
    {"Name": "pea", "Id": 4, "Taste": "suprise", "Price": 1, "StoreSprite": "p",
     "PhaseSprites": ["a"]},
    {"Name": "pear", "Id": 5, "Taste": "spicy", "EatSound": "SPMK_Food_eat", "Price": 1,
     "StoreSprite": "p", "PhaseSprites": ["a", "b"]}]}})",
                                          "supermarket.json");
  ASSERT_NE(asset, nullptr);
  ASSERT_EQ(asset->DataList.size(), 2u);
  EXPECT_NE(asset->GetData(1), nullptr);
  EXPECT_NE(asset->GetData(5), nullptr);
  EXPECT_EQ(asset->GetData(5)->Taste, FoodTaste::spicy);
  EXPECT_EQ(asset->GetData(5)->ObjectName(), "Pear");
  for (const char* refused : {"'flat_cola'", "'crumbs'", "'pea'"})
    EXPECT_EQ(Lines(log, refused), 1) << refused;

  const std::pair<const char*, const char*> kBroken[] = {
      {R"({"SupermarketAsset": {"DataList": [{"Name": "x", "Id": 1, "Taste": "bitter",
          "Price": 1, "StoreSprite": "p", "PhaseSprites": ["a", "b"]}]}})",
       "DataList[0].Taste"},
      {R"({"SupermarketAsset": {"DataList": [{"Name": "x", "Id": 1, "Taste": "happy",
          "Price": -1, "StoreSprite": "p", "PhaseSprites": ["a", "b"]}]}})",
       "DataList[0].Price"},
      {R"({"SupermarketAsset": {"DataList": []}})", "DataList"},
      {R"({"Other": 1})", "SupermarketAsset"},
      {"not json", "supermarket.json"},
  };
  for (auto [text, field] : kBroken) {
    eng::ScopedLogCapture broken;
    EXPECT_EQ(SupermarketAsset::LoadJson(text, "supermarket.json"), nullptr) << text;
    EXPECT_EQ(Lines(broken, "supermarket.json"), 1) << text;
    EXPECT_EQ(Lines(broken, field), 1) << field;
  }
}

// Coins are compared with what the basket already reserves (flying products included, gifts
// not): exactly enough buys, one coin short shows the popup and reserves nothing.
TEST_F(Market, MoneyIsComparedWithTheReservedTotal) {
  struct Case {
    int money;
    bool second;  // the chocolate (15) after the cola (10), bought while the cola still flies
  };
  for (Case k : {Case{25, true}, Case{24, false}}) {
    SCOPED_TRACE(k.money);
    Enter(k.money);
    ExpectWired();
    Buy(kCola, 0.2);
    EXPECT_EQ(GetBasket()->GetReviewPrice(), 10);
    Buy(kChocolate, 1.4);
    EXPECT_EQ(GetBasket()->GetTotalItem(), k.second ? 2 : 1);
    EXPECT_EQ(GetBasket()->GetTotalPrice(), k.second ? 25 : 10);
    EXPECT_EQ(Shown(Short()), !k.second);
    EXPECT_EQ(User()->GetMoney(), k.money) << "nothing is paid before Buy";
  }
}

TEST_F(Market, BasketHoldsFiveAndGivesBackTheLastPlaced) {
  Enter(1000);
  for (int id : {kApple, kBanana}) Buy(id);
  EXPECT_FALSE(ConfirmEnabled()) << "two placed products";
  Buy(kCola, 0.3);
  // Flying: reserved and filling a slot, not counted, not removable.
  EXPECT_EQ(GetBasket()->GetReviewPrice(), 16);
  EXPECT_EQ(GetBasket()->GetTotalItem(), 2);
  EXPECT_FALSE(ConfirmEnabled());
  Seconds(1.2);
  EXPECT_TRUE(ConfirmEnabled()) << "the third placed";
  EXPECT_EQ(Store()->_itemCountText->text, "3/5");
  EXPECT_EQ(Store()->_priceText->text, "16");
  Buy(kChips);
  Buy(kChocolate, 0.3);
  EXPECT_TRUE(GetBasket()->IsFull());
  // A shelf tap on a full basket shakes the product and shows the notice; nothing is added.
  Item(kApple)->OnMouseButtonDown();
  EXPECT_TRUE(Store()->_cartFullNotiCanvas->_isShowing);
  EXPECT_EQ(GetBasket()->GetReviewPrice(), 36);
  Seconds(1.2);
  // A basket tap: the confirm button goes off at once; the last placed (chocolate) fades out.
  GetBasket()->OnMouseButtonDown();
  EXPECT_FALSE(ConfirmEnabled());
  EXPECT_EQ(GetBasket()->_point[4].state, State::Moving);
  Seconds(1.1);
  EXPECT_EQ(GetBasket()->_point[4].state, State::Free);
  EXPECT_EQ(GetBasket()->_point[3].state, State::Placed);
  EXPECT_EQ(GetBasket()->GetTotalItem(), 4);
  EXPECT_TRUE(ConfirmEnabled()) << "re-evaluated when the fade-out ends";
  for (int i = 0; i < 4; ++i) {
    GetBasket()->OnMouseButtonDown();
    Seconds(1.1);
  }
  EXPECT_EQ(GetBasket()->GetTotalItem(), 0);
  GetBasket()->OnMouseButtonDown();  // nothing placed: only the pop
  Seconds(0.5);
  EXPECT_EQ(Store()->_itemCountText->text, "0/5");
}

// The shelf row: a press that moves at most 5 pixels a frame is a tap; more is a drag. The row
// stays within its bounds, and the arrows page by ten and turn off at the bounds.
TEST_F(Market, ShelvesScrollWithinBoundsAndTellTapsFromDrags) {
  Enter(1000);
  InputHandler* input = c->_inputHandler.get();
  int taps = 0;
  input->OnClickedAction.Connect(input, [&] { ++taps; });
  eng::Vector2 p{540, 1000};
  Down(p);
  for (int i = 1; i <= 10; ++i) Move({p.x + 5.0f * i, p.y});
  Up({p.x + 50, p.y});
  EXPECT_EQ(taps, 1) << "a slow scroll still ends in a tap";
  Down(p);
  Move({p.x + 6, p.y});
  Up({p.x + 6, p.y});
  EXPECT_EQ(taps, 1) << "six pixels in a frame is a drag";
  EXPECT_FLOAT_EQ(input->_target->localPosition().x, input->_maxX) << "clamped at the right end";
  EXPECT_FALSE(input->_leftButton->interactable);
  EXPECT_TRUE(input->_rightButton->interactable);
  // A fling left keeps moving with friction after the release, and stops.
  Down(p);
  for (int i = 1; i <= 6; ++i) Move({p.x - 40.0f * i, p.y});
  Up({p.x - 240, p.y});
  float released = input->_target->localPosition().x;
  Seconds(1);
  EXPECT_LT(input->_target->localPosition().x, released);
  EXPECT_EQ(input->_velocity, 0);
  for (int i = 0; i < 4; ++i) {
    Click("RightButton");
    Seconds(0.6);
  }
  EXPECT_FLOAT_EQ(input->_target->localPosition().x, input->_minX);
  EXPECT_FALSE(input->_rightButton->interactable);
  EXPECT_TRUE(input->_leftButton->interactable);
  eng::Input::Get().QueueKey(eng::Key::Left, true);
  Frames(1);
  eng::Input::Get().QueueKey(eng::Key::Left, false);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(input->_target->localPosition().x, input->_minX + InputHandler::kPage);
}

// A tap on a shelf product goes through the dispatch: the pointer's world point, the topmost
// collider, its press.
TEST_F(Market, ATapBuysTheProductUnderThePointer) {
  Enter(1000);
  ItemBase* cola = Item(kCola);
  Tap(ShowRun::Screen(cola->transform()->position() + eng::Vector3{0, 0.5f, 0}));
  Seconds(1.4);
  ASSERT_EQ(GetBasket()->GetTotalItem(), 1);
  EXPECT_EQ(GetBasket()->GetOrderingFoods()[0]->Id(), kCola);
  EXPECT_EQ(GetBasket()->GetOrderingFoods()[0]->FoodName(), "Cola");
}

TEST_F(Market, AdMachineGivesOneFreeProductPerVideo) {
  Enter(0);
  AdMachineButton* machine = c->adMachineButton.get();
  machine->OnMouseButtonDown();
  machine->OnMouseButtonDown();
  EXPECT_EQ(ads.requests, 1) << "one video at a time";
  ads.Grant();
  Seconds(1.7);
  ASSERT_EQ(GetBasket()->GetTotalItem(), 1);
  EXPECT_EQ(GetBasket()->GetTotalPrice(), 0) << "a gift costs nothing";
  EXPECT_FALSE(machine->_countdown);
  // The basket fills up while a video plays: the gift is dropped with the notice.
  machine->OnMouseButtonDown();
  ASSERT_EQ(ads.requests, 2);
  for (int i = 0; i < 4; ++i) {
    machine->HandleMachineAds();
    Seconds(1.7);
  }
  ASSERT_TRUE(GetBasket()->IsFull());
  Store()->_cartFullNotiCanvas->ResetItem();
  ads.Grant();
  EXPECT_TRUE(Store()->_cartFullNotiCanvas->_isShowing);
  Seconds(1.7);
  EXPECT_EQ(GetBasket()->GetTotalItem(), 5);
  // With a full basket the machine offers no video.
  machine->OnMouseButtonDown();
  EXPECT_EQ(ads.requests, 2);
}

TEST_F(Market, FreezerOpensOnItsFirstTap) {
  Enter(1000);
  IceCreamShelf* freezer = c->_iceCreamShelf.get();
  ASSERT_FALSE(freezer->_items.empty());
  for (auto& item : freezer->_items) EXPECT_FALSE(item->_collider->enabled());
  freezer->OnMouseButtonDown();
  EXPECT_TRUE(freezer->_isOpen);
  EXPECT_FALSE(freezer->_boxCollider2D->enabled());
  Seconds(1.1);
  for (auto& item : freezer->_items) EXPECT_TRUE(item->_collider->enabled());
  EXPECT_FLOAT_EQ(freezer->_rightDoor->localPosition().x, IceCreamShelf::kOpenX);
  Buy(freezer->_items[0]->Id);
  EXPECT_EQ(GetBasket()->GetTotalItem(), 1);
}

TEST_F(Market, ReceiptMergesLinesByName) {
  Enter(1000);
  ScanMachine* scanner = Scanner();
  scanner->AddBillLine("Cola", 10);
  scanner->AddBillLine("Chips", 5);
  scanner->AddBillLine("Cola", 10);
  scanner->AddBillLine("Cola", 0);  // a gift
  ASSERT_EQ(scanner->_foodsDictionary.size(), 2u);
  BillLine* cola = scanner->_foodsDictionary["Cola"].get();
  EXPECT_EQ(cola->_itemNameText->text, "Cola x3");
  EXPECT_EQ(cola->_priceText->text, "20");
  EXPECT_EQ(scanner->_foodsDictionary["Chips"]->_itemNameText->text, "Chips x1");
  EXPECT_EQ(scanner->_totalText->text, "25");
}

// The whole visit: three products, checkout, Buy pays once, the meal pays back, the reward.
TEST_F(Market, CheckoutPaysOnceAndTheMealPaysBack) {
  Enter(100);
  for (int id : {kCola, kChocolate, kChips}) Buy(id);
  Click("ConfirmButton");
  Store()->_confirmOrderButton->OnSelectedButtonClicked();  // a second press, as a fast finger
  Frames(2);
  EXPECT_EQ(std::count(ads.placements.begin(), ads.placements.end(), "nex_step"), 1);
  // A product dropped before the scanner goes back to its tilted place.
  OrderingFood* first = Scanner()->OrderingFoods().back().get();
  eng::Vector3 rest = first->transform()->localPosition();
  eng::Vector2 grab = ShowRun::Screen(first->transform()->position());
  Down(grab);
  Move({grab.x, grab.y - 150});
  Seconds(0.3);
  Up({grab.x, grab.y - 150});
  EXPECT_EQ(first->transform()->localPosition(), rest);
  EXPECT_FALSE(first->_isTriggered);
  // Dragged onto the scanner, last laid down first (it lies on top).
  for (size_t i = Scanner()->OrderingFoods().size(); i-- > 0;) {
    OrderingFood* f = Scanner()->OrderingFoods()[i].get();
    Down(ShowRun::Screen(f->transform()->position()));
    Move(ShowRun::Screen(Scanner()->_scanSr->transform()->position()));
    Seconds(0.4);
    Up(ShowRun::Screen(Scanner()->_scanSr->transform()->position()));
    Seconds(1.7);
  }
  EXPECT_EQ(Scanner()->_totalText->text, "30");
  ASSERT_TRUE(Store()->_confirmBuyButton->gameObject()->activeSelf());
  Store()->_confirmBuyButton->OnSelectedButtonClicked();
  Store()->_confirmBuyButton->OnSelectedButtonClicked();
  EXPECT_EQ(User()->GetMoney(), 70);
  EXPECT_EQ(std::count(ads.placements.begin(), ads.placements.end(), "buy_food"), 1);
  Seconds(2.2);
  ASSERT_EQ(Show()->_foods.size(), 3u);
  EXPECT_TRUE(Session()->MainCharacter()->activeSelf());
  int market = User()->Tracking().Supermarket;
  // The drink: one sip.
  Unbox(Served(0));
  EatPiece(Served(0));
  EXPECT_TRUE(Served(0)->_isEmpty);
  Seconds(4);
  EXPECT_EQ(User()->GetMoney(), 82);
  // The chocolate: bitten at the mouth; finished, it is back at its place.
  Unbox(Served(1));
  for (int bite = 0; bite < 3; ++bite) Bite(Served(1));
  EXPECT_TRUE(Served(1)->_isEmpty);
  EXPECT_EQ(Served(1)->transform()->localPosition(), Served(1)->_cachedPosition);
  Seconds(3);
  EXPECT_EQ(User()->GetMoney(), 100);
  Unbox(Served(2));
  for (int piece = 0; piece < 2; ++piece) EatPiece(Served(2));
  EXPECT_TRUE(Served(2)->_isEmpty);
  Seconds(3);
  EXPECT_EQ(User()->GetMoney(), 106);
  EXPECT_EQ(User()->Tracking().Supermarket, market + 1);
  auto* popup = c->UiManager->GetPopup<CompletedPopup>();
  ASSERT_TRUE(Shown(popup));
  for (int i = 0; i < 2; ++i) popup->OnRewardButtonClicked();
  EXPECT_EQ(User()->GetMoney(), 406) << "saved with the claim, once";
  EXPECT_EQ(std::count(ads.placements.begin(), ads.placements.end(), "claim_coin"), 1);
  Seconds(4.5);
  EXPECT_EQ(Active(), "Home");
  EXPECT_TRUE(Session()->IsPlayAGame);
  ExpectWired();
}

// Phases of the three kinds after unboxing: a whole product with four pictures takes three bites
// (phases 2, 3, then none); a piece product two pieces (phases 2 and 3), a dropped piece steps
// the plate back, never below 1.
TEST_F(Market, EachKindEatsThroughItsPhases) {
  Enter(100);
  for (int id : {kChocolate, kChips, kApple}) Buy(id);
  Checkout();
  SupermarketFoodBase* choco = Served(0);
  SupermarketFoodBase* chips = Served(1);
  EXPECT_EQ(choco->_foodSr->sprite(), c->Asset()->GetData(kChocolate)->StoreSprite);
  choco->OnMouseButtonDrag();
  EXPECT_EQ(choco->_currentStep, 0) << "a packaged product does not move";
  Unbox(choco);
  EXPECT_EQ(choco->_currentStep, 1);
  const auto& phases = c->Asset()->GetData(kChocolate)->PhaseSprites;
  ASSERT_EQ(phases.size(), 4u);
  EXPECT_EQ(choco->_foodSr->sprite(), phases[1]);
  choco->transform()->set_position(Mouth());
  PointAt(Mouth());
  choco->OnMouseButtonDrag();
  EXPECT_EQ(choco->_currentStep, 2);
  EXPECT_EQ(choco->_foodSr->sprite(), phases[2]);
  EXPECT_TRUE(Show()->IsBlock) << "one bite at a time";
  choco->OnMouseButtonDrag();
  EXPECT_EQ(choco->_currentStep, 2);
  Seconds(2.5);
  Bite(choco);
  EXPECT_EQ(choco->_foodSr->sprite(), phases[3]);
  Bite(choco);
  EXPECT_EQ(choco->_currentStep, 4);
  EXPECT_EQ(choco->_foodSr->sprite(), nullptr);
  EXPECT_TRUE(choco->_isEmpty);
  Seconds(3);

  Unbox(chips);
  PointAt(chips->transform()->position());
  chips->OnMouseButtonDown();
  EXPECT_EQ(chips->_currentStep, 2);
  ASSERT_NE(chips->_currentPiece.get(), nullptr);
  chips->OnMouseButtonUp();
  EXPECT_EQ(chips->_currentStep, 1) << "the dropped piece steps the plate back";
  EXPECT_EQ(chips->_currentPiece.get(), nullptr);
  chips->OnMouseButtonUp();
  EXPECT_EQ(chips->_currentStep, 1) << "never below 1";
  for (int piece = 0; piece < 2; ++piece) {
    EatPiece(chips);
    EXPECT_EQ(chips->_currentStep, 2 + piece);
  }
  EXPECT_TRUE(chips->_isEmpty);
}

TEST_F(Market, ReactionFollowsTheTaste) {
  Enter(100);
  for (int id : {kCola, kChips, kApple}) Buy(id);
  Checkout();
  Character::MotionStateMachine* m = Show()->Motion();
  ASSERT_NE(m, nullptr);
  const std::pair<FoodTaste, Character::IState*> kTable[] = {
      {FoodTaste::happy, &m->HappyState},
      {FoodTaste::sour, &m->SourState},
      {FoodTaste::spicy, &m->SpicyState},
      {FoodTaste::suprise, &m->SurpriseState}};
  SupermarketFoodBase* food = Served(2);
  for (auto [taste, state] : kTable) {
    food->SetTaste(taste);
    Show()->OnEatItemCompletedHandler(food);
    EXPECT_EQ(m->GetCurrentState(), state) << static_cast<int>(taste);
  }
  // A drink ends with the happy reaction after it is drunk.
  Show()->OnEatItemCompletedHandler(Served(0));
  EXPECT_EQ(m->GetCurrentState(), &m->DrinkState);
}

// Eat-fast ends the meal at once, once: experience once, the popup once, one free use, no
// pay-back and no visit counted.
TEST_F(Market, EatFastRunsOnce) {
  Enter(100);
  for (int id : {kCola, kChips, kApple}) Buy(id);
  Checkout();
  int uses = Livestream::EatFastButton::count();
  float experience = Profiles()->User.ExperiencePoint;
  int level = Profiles()->User.Level;
  int market = User()->Tracking().Supermarket;
  Click("EatFastButton");
  Click("EatFastButton");
  Seconds(6);
  EXPECT_EQ(Livestream::EatFastButton::count(), uses - 1);
  EXPECT_TRUE(Profiles()->User.Level > level ||
              Profiles()->User.ExperiencePoint ==
                  experience + Profile::ProfileManager::kExperiencePerGrant);
  EXPECT_TRUE(Shown(c->UiManager->GetPopup<CompletedPopup>()));
  EXPECT_EQ(User()->GetMoney(), 80);
  EXPECT_EQ(User()->Tracking().Supermarket, market);
  EXPECT_FALSE(Show()->_draggable) << "input is off";
}

// A purchase the show could not serve takes no coins and shows the way home.
TEST_F(Market, NoCoinsForAMealThatCannotBeServed) {
  Enter(100);
  for (int id : {kCola, kChips, kApple}) Buy(id);
  SupermarketAsset empty;
  empty.DataList.push_back(*c->Asset()->GetData(kCola));
  c->_asset = &empty;
  Checkout();
  EXPECT_EQ(User()->GetMoney(), 100);
  EXPECT_TRUE(Showing("StoreClosedPanel"));
  Click("HomeButton");
  Seconds(1);
  EXPECT_EQ(Active(), "Home");
}

TEST_F(Market, QuitPopupLeavesWithTheMoneyUnchanged) {
  Enter(100);
  for (int id : {kCola, kChips, kApple}) Buy(id);
  Click("ConfirmButton");
  Frames(2);
  Click("StoreCloseButton");
  auto* quit = c->UiManager->GetPopup<QuitPopup>();
  ASSERT_TRUE(Shown(quit));
  Click("QuitNoButton");
  EXPECT_FALSE(Shown(quit));
  Click("StoreCloseButton");
  Click("QuitYesButton");
  Click("QuitYesButton");
  EXPECT_EQ(std::count(ads.placements.begin(), ads.placements.end(), "yes_click"), 1);
  Seconds(1);
  EXPECT_EQ(Active(), "Home");
  EXPECT_EQ(User()->GetMoney(), 100);
}

// Buy cannot take the balance below zero, even when it fell after the products were chosen.
TEST_F(Market, PaymentNeverGoesBelowZero) {
  Enter(30);
  for (int id : {kCola, kChocolate, kChips}) Buy(id);
  User()->UpdateMoney(5);
  MoneyManager::Instance()->RefreshMoney();
  MoneyManager::Instance()->_money = 5;
  Checkout();
  EXPECT_EQ(User()->GetMoney(), 0);
}

// The coin counter stays in sight over the whole show, whichever way it ends: served, eaten by
// each kind (or all at once by eat-fast), the completed popup, the coins' flight, and the seconds
// before the home.
TEST_F(Market, CoinCounterIsSeenThroughTheShow) {
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "eat-fast, video" : "eaten, claim");
    if (fast) {
      Close();
      Open();
    }
    Enter(100);
    for (int id : {kCola, kChocolate, kChips}) Buy(id);
    Checkout();
    auto watch = [&](const std::string& when, double seconds) {
      for (int frame = 0; frame < static_cast<int>(seconds * 60); frame += 6) {
        ExpectCounterSeen(*engine, when);
        Frames(6);
      }
    };
    watch("served", 0.5);
    if (fast) {
      Click("EatFastButton");
      watch("eat-fast", 4);
    } else {
      Unbox(Served(0));
      EatPiece(Served(0));
      watch("drunk", 3);
      Unbox(Served(1));
      for (int bite = 0; bite < 3; ++bite) {
        Bite(Served(1));
        ExpectCounterSeen(*engine, "bitten");
      }
      watch("eaten whole", 3);
      Unbox(Served(2));
      for (int piece = 0; piece < 2; ++piece) {
        EatPiece(Served(2));
        ExpectCounterSeen(*engine, "piece eaten");
      }
      watch("pieces eaten", 3);
    }
    auto* popup = c->UiManager->GetPopup<CompletedPopup>();
    ASSERT_TRUE(Shown(popup));
    watch("completed popup", 1);
    if (fast) {
      popup->OnAdsButtonClicked();
      ads.Grant();
    } else {
      popup->OnRewardButtonClicked();
    }
    watch("reward", 3.8);
    ASSERT_EQ(Active(), "Supermarket");
  }
}

}  // namespace
