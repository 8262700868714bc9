/*
 * Looks up the asset name for the selected locale and passes it to the listeners, once on enabling
 * and again at each locale change until disabled.
 */
#include "game/core/localized/localized_asset_event.h"

#include "engine/localization/localization.h"

void LocalizedAssetEvent::OnEnable() {
  _localeChanged.Disconnect();
  _localeChanged = eng::Localization::Instance().selectedLocaleChanged.Connect(
      this, [this](const std::string&) { Refresh(); });
  Refresh();
}

void LocalizedAssetEvent::Refresh() {
  OnUpdateAsset.Invoke(
      eng::Localization::Instance().GetAsset(AssetReference.TableName, AssetReference.EntryKey));
}
