/*
 * Parses locale JSON into in-memory tables and answers text and asset lookups from them. Public
 * queries call EnsureLoaded first, so the default folder is read on first use unless something was
 * loaded by hand. LoadFolder feeds each file to LoadLocale, which stores the result and lets
 * PickDefaults repair the two current choices. Lookups then go through Find, and misses return a
 * fallback value instead of failing.
 */
#include "engine/localization/localization.h"
#include "engine/platform/asset_dir.h"

#include <cstdlib>

#include "engine/platform/files.h"
#include "engine/platform/json_record.h"

namespace eng {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Reads {"key":"text",...}; entries that are not strings are skipped.
bool ReadTable(const ordered_json& j, Table& out) {
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
  return true;
}

// A missing field is fine and leaves `out` empty, but a field or a table inside it that is not an
// object rejects the whole locale. Single bad entries do not: {"menu":{"play":"Play","size":3}}
// keeps just "play".
template <typename Tables>
bool ReadTables(const ordered_json& root, const char* field, Tables& out) {
  auto it = root.find(field);
  if (it == root.end()) return true;
  if (!it->is_object()) return false;
  for (auto t = it->begin(); t != it->end(); ++t)
    if (!ReadTable(t.value(), out[t.key()])) return false;
  return true;
}

}  // namespace

std::filesystem::path Localization::DefaultFolder() { return AssetDir() / "localization"; }

int Localization::LoadFolder(const std::filesystem::path& dir) {
  // Set before reading, so an empty or unreadable folder is not tried again on every lookup.
  tried_default_ = true;
  locales_.clear();
  infos_.clear();
  warned_.clear();
  int loaded = 0;
  for (const auto& file : Files::ListFiles(dir, ".json")) {
    auto text = Files::ReadAll(file);
    if (!text) {
      Log::Error("localization file '{}' cannot be read", file.string());
      continue;
    }
    // The file name gives the code: "vi.json" loads as "vi".
    if (LoadLocale(file.stem().string(), *text, file.string())) ++loaded;
  }
  if (!loaded) Log::Warning("no localization loaded from '{}'", dir.string());
  return loaded;
}

bool Localization::LoadLocale(std::string_view code, std::string_view jsonText,
                              std::string_view source) {
  // A locale loaded by hand also counts, so EnsureLoaded will not later replace it with the
  // default folder.
  tried_default_ = true;
  std::string where = source.empty() ? std::string(code) : std::string(source);
  auto j = Json::Parse(jsonText);
  // Filled apart from locales_, so broken text leaves an earlier version of the same locale
  // untouched.
  Locale loc;
  loc.info.code = std::string(code);
  bool ok = j && j->is_object();
  if (ok) {
    auto name = j->find("name");
    loc.info.name =
        name != j->end() && name->is_string() ? name->get<std::string>() : loc.info.code;
    auto keys = j->find("keys");
    ok = ReadTables(*j, "strings", loc.strings) && ReadTables(*j, "assets", loc.assets) &&
         (keys == j->end() || ReadTable(*keys, loc.keys));
  }
  if (!ok) {
    Log::Error("localization file '{}' is broken and was skipped", where);
    return false;
  }
  // Replacing in place keeps the locale's position, which matters because PickDefaults may fall
  // back to the first one.
  auto same = [&](const Locale& l) { return l.info.code == code; };
  if (auto it = std::find_if(locales_.begin(), locales_.end(), same); it != locales_.end())
    *it = std::move(loc);
  else
    locales_.push_back(std::move(loc));
  // infos_ mirrors locales_ in the same order and is rebuilt after each change, since
  // AvailableLocales hands it out by reference.
  infos_.clear();
  for (const auto& l : locales_) infos_.push_back(l.info);
  PickDefaults();
  return true;
}

void Localization::EnsureLoaded() {
  if (!tried_default_) LoadFolder(DefaultFolder());
}

const Localization::Locale* Localization::Find(std::string_view code) const {
  for (const auto& l : locales_)
    if (l.info.code == code) return &l;
  return nullptr;
}

// Keeps a choice that still exists; otherwise English, otherwise the first locale.
void Localization::PickDefaults() {
  // With no locales at all the choice stays as it is. Changes made here emit no signal.
  auto pick = [&](std::string& current) {
    if (Find(current)) return;
    if (Find("en"))
      current = "en";
    else if (!locales_.empty())
      current = locales_.front().info.code;
  };
  pick(selected_);
  pick(language_);
}

// True only the first time a given text is seen since the last LoadFolder, which clears the set.
bool Localization::WarnOnce(std::string what) { return warned_.insert(std::move(what)).second; }

const std::vector<LocaleInfo>& Localization::AvailableLocales() {
  EnsureLoaded();
  return infos_;
}

const std::string& Localization::SelectedLocale() {
  EnsureLoaded();
  return selected_;
}

bool Localization::SetSelectedLocale(std::string_view code) {
  EnsureLoaded();
  if (!Find(code)) {
    Log::Warning("unknown locale '{}'", code);
    return false;
  }
  // Choosing the current locale again succeeds without emitting, so listeners hear real changes
  // only.
  if (selected_ == code) return true;
  selected_ = std::string(code);
  // Emit takes its argument by value, so a handler that switches the locale again does not alter
  // the string passed to later handlers.
  selectedLocaleChanged.Emit(selected_);
  return true;
}

std::string Localization::GetString(std::string_view table, std::string_view key) {
  EnsureLoaded();
  if (const Locale* l = Find(selected_)) {
    if (auto t = l->strings.find(table); t != l->strings.end())
      if (auto e = t->second.find(key); e != t->second.end()) return e->second;
  }
  // The leading "s" keeps text misses apart from asset misses ("a"), and the newlines keep the
  // parts apart: "ab" with "c" does not look like "a" with "bc".
  if (WarnOnce(fmt::format("s\n{}\n{}\n{}", selected_, table, key)))
    Log::Warning("no '{}' text for {}/{}", selected_, table, key);
  return std::string(key);
}

std::string Localization::GetAsset(std::string_view table, std::string_view key) {
  EnsureLoaded();
  if (const Locale* l = Find(selected_)) {
    if (auto t = l->assets.find(table); t != l->assets.end())
      if (auto e = t->second.find(key); e != t->second.end()) return e->second;
  }
  if (WarnOnce(fmt::format("a\n{}\n{}\n{}", selected_, table, key)))
    Log::Warning("no '{}' asset for {}/{}", selected_, table, key);
  return {};
}

// Current language first; a missing or empty entry falls back to English, then to the key.
std::string Localization::Localize(std::string_view key) {
  std::string out;
  LocalizeInto(key, out);
  return out;
}

void Localization::LocalizeInto(std::string_view key, std::string& out) {
  EnsureLoaded();
  // An empty translation counts as missing, so a half-translated file still shows English.
  auto lookup = [&](std::string_view code) -> const std::string* {
    if (const Locale* l = Find(code))
      if (auto e = l->keys.find(key); e != l->keys.end() && !e->second.empty()) return &e->second;
    return nullptr;
  };
  const std::string* t = lookup(language_);
  // A miss in English itself is silent, as the key already is the English text.
  if (!t && language_ != kEnglish) {
    Log::Warning("no '{}' text for key '{}'; using English", language_, key);
    t = lookup(kEnglish);
  }
  if (t)
    out.assign(*t);
  else
    out.assign(key);
}

const std::string& Localization::CurrentLanguage() {
  EnsureLoaded();
  return language_;
}

// The game names languages as the key-text table does ("English"); codes ("en") work too.
bool Localization::SetLanguage(std::string_view codeOrName) {
  EnsureLoaded();
  const Locale* l = Find(codeOrName);
  // Names are tried only when no code matches. The scan does not stop early, so if two locales
  // share a name the later one wins.
  if (!l)
    for (const auto& c : locales_)
      if (c.info.name == codeOrName) l = &c;
  if (!l) {
    Log::Warning("unknown language '{}'", codeOrName);
    return false;
  }
  // From here on the code is used even if the caller gave a name, because LocalizeInto finds
  // locales by code.
  const std::string& code = l->info.code;
  if (language_ == code) return true;
  language_ = code;
  languageChanged.Emit(language_);
  return true;
}

}  // namespace eng
