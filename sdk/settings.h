#pragma once
#include <string>

namespace sdk {

// Keys and ad unit ids of the makers' accounts, read from assets/config/sdk_settings.json:
// {
//   "mediationSdkKey": "<86 letters, digits, '_' or '-'>",
//   "interstitialAdUnitId": "<16 hex digits>", "rewardedAdUnitId": ..., "bannerAdUnitId": ...,
//   "mrecAdUnitId": ...,
//   "appOpenAdUnitId": "ca-app-pub-<16 digits>/<10 digits>", "nativeAdUnitId": ...,
//   "immersiveAdUnitId": ..., "appOpenTestAdUnitId": ..., "nativeTestAdUnitId": ...,
//   "audioAppKey": "<8-4-4-4-12 hex digits>", "audioPlacementId": "<9 digits>"
// }
// Values are never logged: errors name the file and the field only.
struct Settings {
  std::string mediationSdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  std::string mrecAdUnitId;
  std::string appOpenAdUnitId;
  std::string nativeAdUnitId;
  std::string immersiveAdUnitId;
  std::string appOpenTestAdUnitId;  // the vendor's public test units, for development builds
  std::string nativeTestAdUnitId;
  std::string audioAppKey;
  std::string audioPlacementId;
  // A development build (the build setting SNACK_DEVELOPMENT_BUILD, off in release): the
  // app-open and native ads then request the test units above. Not read from the file.
  bool developmentBuild = false;

  // The settings in force; loaded from DefaultPath() on first use when nothing was loaded.
  static const Settings& Current();
  static void Set(Settings s);
  // Reads and checks a file; on success it becomes Current(). On error: one error line, Current()
  // unchanged, returns false.
  static bool Load(const std::string& path);
  static bool Parse(const std::string& text, const std::string& origin, Settings& out);
  // $SNACK_ASSETS (or the built-in asset folder) + "/config/sdk_settings.json".
  static std::string DefaultPath();
  // Forgets what was loaded (tests).
  static void Reset();
};

}  // namespace sdk
