#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/home/profile/profile_manager.h"

// Rewarded videos that the test finishes by hand: each request is kept until Grant().
struct ScriptedRewarded : IRewardedAds {
  bool ready = true;
  int requests = 0;
  std::vector<std::function<void()>> pending;
  void ShowRewardVideo(std::function<void()> onReward, std::string_view) override {
    ++requests;
    if (ready) pending.push_back(std::move(onReward));
  }
  void Grant() {
    auto all = std::move(pending);
    pending.clear();
    for (auto& f : all) f();
  }
};

// The services a cooking scene finds around it: records in a save folder, the profile and
// mission services, a canvas with the UI manager, the coin counter and the not-enough-money
// popup, and rewarded videos under the test's control. Records are added by the test before the
// first DataManager use.
struct CookingRun {
  TempDir tmp{"cooking"};
  eng::Engine engine;
  DataManager* dm = nullptr;
  Profile::ProfileManager* profile = nullptr;
  DailyMission::DailyMissionManager* missions = nullptr;
  eng::Canvas* canvas = nullptr;
  UIManager* ui = nullptr;
  MoneyManager* money = nullptr;
  NotEnoughMoneyPopup* notEnough = nullptr;
  ScriptedRewarded rewarded;

  CookingRun() {
    engine.app().persistentDataPath = tmp.path.string();
    engine.app().deviceUniqueIdentifier = "test-device";
    eng::PlayerPrefs::Open(tmp.path);
    ServiceLocator::ResetStatics();
    AdServices::Reset();
    AdServices::SetRewarded(&rewarded);
    eng::Random::SetSeed(7);
    eng::GameObject* go = eng::GameObject::Create("DataManager");
    dm = go->AddComponent<DataManager>();
    dm->SaveType = ESaveType::File;
    AddRecord<DataUser>();
  }
  ~CookingRun() {
    AdServices::Reset();
    eng::PlayerPrefs::Close();
  }

  template <typename T>
  T* AddRecord() {
    T* r = eng::GameObject::Create(std::string(eng::TypeNameOf<T>()), dm->transform())
               ->AddComponent<T>();
    dm->GameDatasList.emplace_back(r);
    return r;
  }
  DataUser* user() { return DataManager::Instance()->GetData<DataUser>(); }

  // The global services and the scene's canvas; `build` adds the scene's own objects inside the
  // same build, so that everything wakes wired.
  void Open(const std::function<void(eng::Transform* canvas)>& build = {}) {
    profile = eng::GameObject::Create("Profile")->AddComponent<Profile::ProfileManager>();
    missions =
        eng::GameObject::Create("Missions")->AddComponent<DailyMission::DailyMissionManager>();
    engine.BeginBuild(nullptr);
    canvas = eng::UI::CreateCanvas("Canvas");
    ui = eng::GameObject::Create("UIManager", canvas->transform())->AddComponent<UIManager>();
    money =
        eng::GameObject::Create("MoneyPanel", canvas->transform())->AddComponent<MoneyManager>();
    notEnough = NotEnoughMoneyPopup::Build(canvas->transform());
    ui->_arrPopups.emplace_back(notEnough);
    if (build) build(canvas->transform());
    engine.EndBuild();
    Step(1.0 / 60);
  }
  void Step(double seconds) {
    for (long i = 0, n = std::max(1L, std::lround(seconds * 60)); i < n; ++i) engine.Step(1.0 / 60);
  }
  static bool IsOpen(const PopupBase* p) {
    return p && p->CanvasGroup && p->CanvasGroup->alpha > 0.5f;
  }
};
