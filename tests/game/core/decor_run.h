#pragma once
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/service_locator.h"
#include "tests/support/temp_dir.h"

// One run of the game over a save folder: a data manager holding the user and decor records and
// a decor configuration read from JSON text.
struct DecorRun {
  eng::Engine engine;
  DataManager* dm = nullptr;
  std::shared_ptr<Decor::DecorAsset> asset;

  DecorRun(const std::filesystem::path& dir, const std::string& decorJson) {
    engine.app().persistentDataPath = dir.string();
    eng::PlayerPrefs::Open(dir);
    ServiceLocator::ResetStatics();
    eng::GameObject* go = eng::GameObject::Create("DataManager");
    auto* user = go->AddComponent<DataUser>();
    auto* decor = go->AddComponent<Decor::DataDecor>();
    dm = go->AddComponent<DataManager>();
    asset = Decor::DecorAsset::LoadJson(decorJson, "test");
    dm->AssetsList.push_back(asset);
    dm->GameDatasList.emplace_back(user);
    dm->GameDatasList.emplace_back(decor);
  }
  ~DecorRun() { eng::PlayerPrefs::Close(); }
  // The first use loads or creates every record.
  Decor::DataDecor* decor() { return DataManager::Instance()->GetData<Decor::DataDecor>(); }
  void Step(double seconds) {
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) engine.Step(1.0 / 60);
  }
};
