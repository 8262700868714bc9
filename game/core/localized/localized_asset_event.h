#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/ui/widgets.h"

// A localized asset: an entry of an asset table of the localization package.
struct LocalizedAssetReference {
  std::string TableName;
  std::string EntryKey;
};

// Raises its event with the selected locale's asset name when enabled and at every locale change.
// What listens (a text's font, a material) is wired in scene data.
class LocalizedAssetEvent : public eng::Component {
 public:
  LocalizedAssetEvent() = default;
  LocalizedAssetEvent(const LocalizedAssetEvent& o)
      : eng::Component(o), AssetReference(o.AssetReference), OnUpdateAsset(o.OnUpdateAsset) {}

  LocalizedAssetReference AssetReference;
  eng::UIEvent<std::string> OnUpdateAsset;

  void OnEnable() override;
  void OnDisable() override { _localeChanged.Disconnect(); }
  void Refresh();

 private:
  eng::Connection _localeChanged;
};

using LocalizedFont = LocalizedAssetReference;
using UpdateFontEvent = eng::UIEvent<std::string>;
class LocalizedFontEvent : public LocalizedAssetEvent {
  ENG_COMPONENT(LocalizedFontEvent, "LocalizedFontEvent")
};

using LocalizedMaterial = LocalizedAssetReference;
using UpdateMaterialEvent = eng::UIEvent<std::string>;
class LocalizedMaterialEvent : public LocalizedAssetEvent {
  ENG_COMPONENT(LocalizedMaterialEvent, "LocalizedMaterialEvent")
};
