/*
 * Builds the small world that the order tests run in. The constructor fills the jelly and dalgona
 * catalogues, hands them with their records to the data manager, and then creates the session and
 * the mission that draws from them. Test fixtures inherit it, so its members are theirs to use
 * directly. It keeps ownership of the assets, to which the mission holds raw pointers.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/random.h"
#include "engine/render/sprite.h"
#include "game/home/order/catalogue.h"
#include "game/home/order/in_game_mission.h"
#include "tests/game/core/decor_run.h"

// Stand-ins for the jelly game's bottles on the catalogue templates: what the order reads of them.
class TestLiquid : public eng::Component, public Jelly::ILiquidColor {
  ENG_COMPONENT(TestLiquid, "Tests.TestLiquid")
 public:
  // The default is not among kLiquidColors, so no shape picture is made for it; the constructor
  // gives each liquid template its own colour.
  Jelly::EntityColor _color = Jelly::EntityColor::apple;
  Jelly::EntityColor GetColor() const override { return _color; }
};
class TestGlitter : public eng::Component, public Jelly::IBlinkAsset {
  ENG_COMPONENT(TestGlitter, "Tests.TestGlitter")
 public:
  const eng::Sprite* _asset = nullptr;
  const eng::Sprite* GetAsset() const override { return _asset; }
};

// A run with the jelly and dalgona catalogues and records, the session and the order service,
// all kept alive. Locked items (Coin) sit beside the unlocked ones so draws can be checked.
struct OrderRun {
  // Declared before run, which takes its path: members are built in this order and destroyed in
  // reverse, so the folder outlasts the run.
  TempDir dir{"order"};
  DecorRun run{dir.path, R"({"CategoryAssets":[]})"};
  std::shared_ptr<Jelly::JellyAsset> jelly = std::make_shared<Jelly::JellyAsset>();
  std::shared_ptr<DalgonaAsset> dalgona = std::make_shared<DalgonaAsset>();
  std::shared_ptr<Jelly::LiquidMoldAsset> shapes = std::make_shared<Jelly::LiquidMoldAsset>();
  // Points into the asset owned by dalgona->Items.
  Dalgona::PrintShapeAsset* printShapes = nullptr;
  GameSession* session = nullptr;
  InGameMission* mission = nullptr;

  // Tests compare pictures by pointer, which relies on the library returning the same sprite for
  // the same name.
  static const eng::Sprite* Pic(const std::string& name) {
    return eng::SpriteLibrary::Instance().Get(name);
  }
  static const eng::Sprite* ShapePic(int mold, Jelly::EntityColor c) {
    return Pic("shape_" + std::to_string(mold) + "_" + std::to_string(static_cast<int>(c)));
  }
  // Liquid i has colour kLiquidColors[i].
  static constexpr Jelly::EntityColor kLiquidColors[] = {
      Jelly::EntityColor::cherry, Jelly::EntityColor::grape, Jelly::EntityColor::lemon};

  OrderRun() {
    using Games::Common::EUnlockType;
    using Games::Common::ItemAsset;
    // Makes one category whose item IDs equal their positions in the list. A caller that needs a
    // derived asset passes it in and has it filled in place.
    auto items = [](EFoodSubDataType type, std::vector<EUnlockType> unlocks,
                    std::shared_ptr<ItemAsset> a = nullptr) {
      if (!a) a = std::make_shared<ItemAsset>();
      a->Type = type;
      a->Name = std::to_string(static_cast<int>(type));
      for (size_t i = 0; i < unlocks.size(); ++i) {
        auto d = std::make_shared<Games::Common::BaseItemData>();
        d->ID = static_cast<int>(i);
        d->UnlockType = unlocks[i];
        d->Icon = Pic(a->Name + "_icon_" + std::to_string(i));
        a->DataList.push_back(d);
      }
      return a;
    };
    const auto U = EUnlockType::Unlocked, C = EUnlockType::Coin;
    // The locked item is not last in every list: toppings 0 and 2 are unlocked, so the second
    // unlocked topping has ID 2. A draw that mixed up position and ID would show here.
    jelly->Items = {items(EFoodSubDataType::JellyMold, {U, U, C}),
                    items(EFoodSubDataType::JellyLiquid, {U, U, C}),
                    items(EFoodSubDataType::JellyTopping, {U, C, U}),
                    items(EFoodSubDataType::JellyBlink, {U, U, U, C})};
    for (auto& d : jelly->Items[1]->DataList) {
      d->Template = eng::Engine::Current().CreateTemplate("Liquid");
      // The ID indexes kLiquidColors, so the liquid list must not grow beyond that array.
      d->Template->AddComponent<TestLiquid>()->_color = kLiquidColors[d->ID];
    }
    for (auto& d : jelly->Items[3]->DataList) {
      d->Template = eng::Engine::Current().CreateTemplate("Glitter");
      d->Template->AddComponent<TestGlitter>()->_asset = Pic("glitter_" + std::to_string(d->ID));
    }
    // Covers all 3 x 3 pairs of mould and colour, locked ones included, so that any pair has a
    // picture of its own to compare with.
    for (int mold = 0; mold < 3; ++mold) {
      Jelly::LiquidMoldAsset::MoldContent content{mold, {}};
      for (auto c : kLiquidColors) content.DataList.push_back({c, nullptr, {ShapePic(mold, c)}});
      shapes->Contents.push_back(content);
    }
    auto ps = std::make_shared<Dalgona::PrintShapeAsset>();
    // Print shape 0 is the locked one here, so an ID of 0 is not a valid draw.
    items(EFoodSubDataType::Dalgona_PrintShape, {C, U, U}, ps);
    for (int i = 0; i < 3; ++i)
      ps->ShapeDataList.push_back({i, nullptr, Pic("candy_" + std::to_string(i))});
    printShapes = ps.get();
    dalgona->Items = {ps};

    run.dm->AssetsList.push_back(jelly);
    run.dm->AssetsList.push_back(dalgona);
    eng::GameObject* dmGo = run.dm->gameObject();
    run.dm->GameDatasList.emplace_back(dmGo->AddComponent<Jelly::JellyData>());
    run.dm->GameDatasList.emplace_back(dmGo->AddComponent<Dalgona::DalgonaData>());
    // The data manager, session and mission are all kept across scene loads, since the tests that
    // press Play change the scene.
    run.engine.DontDestroyOnLoad(dmGo);

    eng::GameObject* keep = eng::GameObject::Create("Global");
    run.engine.DontDestroyOnLoad(keep);
    keep->SetActive(false);  // the session's character needs no building here
    session = keep->AddComponent<GameSession>();
    // Registered by hand, so that code asking the locator for the session finds this one.
    ServiceLocator::Global()->Register<GameSession>(session);
    eng::GameObject* missionGo = eng::GameObject::Create("InGameMission");
    run.engine.DontDestroyOnLoad(missionGo);
    mission = missionGo->AddComponent<InGameMission>();
    mission->_asset = jelly.get();
    mission->_dalgonaAsset = dalgona.get();
    mission->_liquidMoldAsset = shapes.get();
  }

  Jelly::JellyData* jellyData() { return DataManager::Instance()->GetData<Jelly::JellyData>(); }
  // Returns a reference into the live record, so a test can change what is unlocked in place. A
  // missing category throws, as there is nothing to refer to.
  FoodUnlockCategory& JellyCategory(EFoodSubDataType type) {
    for (auto& c : jellyData()->Save().Data)
      if (c.Type == type) return c;
    throw std::logic_error("no category");
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& f : mission->FoodInfos()) out.push_back(f.Name);
    return out;
  }
};
