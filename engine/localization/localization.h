#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/signal.h"

namespace eng {

struct LocaleInfo {
  std::string code;  // "en", "vi"
  std::string name;  // "English"
};

// Localized texts and asset names, one JSON file per locale in a folder (`<code>.json`):
//   {"name":"English","strings":{"table":{"key":"text"}},"assets":{"table":{"key":"asset"}},
//    "keys":{"English text":"translated"}}
// Two lookups are kept: (table, key) strings and assets follow the selected locale; the key-text
// table (English text as its own key, see KeyText) follows the current language. Both start at
// "en" (or the first locale loaded when there is no "en").
class Localization : public Module {
 public:
  static constexpr std::string_view kEnglish = "en";
  static Localization& Instance() { return Engine::Current().GetModule<Localization>(); }
  // SNACK_ASSETS/localization, else the source tree's assets/localization.
  static std::filesystem::path DefaultFolder();

  // Loads every `*.json` in `dir` (replacing what was loaded). A broken file is logged with one
  // error line and skipped. Returns the number of locales loaded.
  int LoadFolder(const std::filesystem::path& dir);
  // Adds or replaces one locale from JSON text; false (logged, naming `source`) when broken.
  bool LoadLocale(std::string_view code, std::string_view jsonText, std::string_view source = "");
  // Loads DefaultFolder() the first time anything is asked for when nothing was loaded yet.
  void EnsureLoaded();

  const std::vector<LocaleInfo>& AvailableLocales();
  const std::string& SelectedLocale();
  // Unknown codes are refused with a warning. Emits selectedLocaleChanged on a change.
  bool SetSelectedLocale(std::string_view code);

  // Text in the selected locale; the key itself (warned once per locale, table and key) if missing.
  std::string GetString(std::string_view table, std::string_view key);
  // Asset name in the selected locale; empty (warned once) if missing.
  std::string GetAsset(std::string_view table, std::string_view key);

  // Key-text table in the current language; the key itself when missing.
  std::string Localize(std::string_view key);
  // The same, assigned into `out` (its storage reused).
  void LocalizeInto(std::string_view key, std::string& out);
  const std::string& CurrentLanguage();
  bool SetLanguage(std::string_view code);

  Signal<std::string> selectedLocaleChanged;
  Signal<std::string> languageChanged;

 private:
  struct Locale {
    LocaleInfo info;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> strings;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> assets;
    std::map<std::string, std::string, std::less<>> keys;
  };
  const Locale* Find(std::string_view code) const;
  void PickDefaults();
  bool WarnOnce(std::string what);

  std::vector<Locale> locales_;
  std::vector<LocaleInfo> infos_;
  std::string selected_ = "en";
  std::string language_ = "en";
  std::set<std::string, std::less<>> warned_;
  bool tried_default_ = false;
};

// The key-text lookup as game code calls it, over the current engine's Localization.
struct KeyText {
  static std::string Localize(std::string_view key) {
    return Localization::Instance().Localize(key);
  }
  static void LocalizeInto(std::string_view key, std::string& out) {
    Localization::Instance().LocalizeInto(key, out);
  }
  static std::string CurrentLanguage() { return Localization::Instance().CurrentLanguage(); }
  static bool SetLanguage(std::string_view code) {
    return Localization::Instance().SetLanguage(code);
  }
  static Signal<std::string>& languageChanged() { return Localization::Instance().languageChanged; }
};

}  // namespace eng
