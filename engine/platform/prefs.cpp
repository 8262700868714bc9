/*
 * Keeps typed key-value preferences in one process-wide store behind a mutex and mirrors them to a
 * JSON file. Open loads the file into memory, and reads and writes then touch only the map. A
 * change marks the store dirty, and SaveLocked later rewrites the whole file, called at the end of
 * a frame, by Save or Flush, or when the store is reopened or closed. A file that could not be
 * read or moved aside turns saving off, so its content is not replaced.
 */
#include "engine/platform/prefs.h"

#include <fmt/ranges.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <variant>

#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"

namespace eng {

namespace {

// An entry the store does not understand, kept as it was found so a save does not drop it.
struct Unknown {
  ordered_json entry;
  bool operator==(const Unknown&) const = default;
};
using Value = std::variant<int, float, std::string, Unknown>;

// Every field is read and written with mu held; the helpers that take a Store& rely on their
// caller for the lock.
struct Store {
  std::mutex mu;
  std::filesystem::path file;  // empty: in memory only
  // The transparent comparator lets find take a string_view without building a std::string.
  std::map<std::string, Value, std::less<>> values;
  bool dirty = false;
  bool writable = true;       // false when an unreadable or corrupt file could not be set aside
  bool write_failed = false;  // the end-of-frame save waits for the next change to retry
  std::string bytes;          // the last save's file, kept for its storage
};

Store& S() {
  static Store s;
  return s;
}

// Wraps a value in its one-member type object, such as {"int":3}; an Unknown replaces the wrapper
// with the entry it was loaded with.
ordered_json EntryJson(const Value& v) {
  ordered_json e = ordered_json::object();
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, int>)
          e["int"] = x;
        else if constexpr (std::is_same_v<X, float>)
          e["float"] = x;
        else if constexpr (std::is_same_v<X, std::string>)
          e["string"] = x;
        else
          e = x.entry;
      },
      v);
  return e;
}

// A JSON string as the JSON library writes it (UTF-8 kept, control characters escaped).
void AppendString(std::string& out, std::string_view t) {
  if (!Utf8::IsValid(t)) {  // the library's replacement characters, at the cost of a copy
    out += Json::Dump(ordered_json(std::string(t)));
    return;
  }
  out += '"';
  for (char ch : t) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned>(ch));
          out += u;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void AppendEntry(std::string& out, const Value& v) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, int>) {
          out += "{\"int\":";
          // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so
          // the returned end pointer bounds the append.
          char buf[16];
          out.append(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
          out += '}';
        } else if constexpr (std::is_same_v<X, float>) {
          out += "{\"float\":";
          const double d = x;  // written as the library writes the double it holds
          // JSON has no notation for NaN or infinity, and the library's to_chars requires a finite
          // value.
          if (std::isfinite(d)) {
            char buf[64];
            out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, d));
          } else {
            out += "null";
          }
          out += '}';
        } else if constexpr (std::is_same_v<X, std::string>) {
          out += "{\"string\":";
          AppendString(out, x);
          out += '}';
        } else {
          out += Json::Dump(x.entry);
        }
      },
      v);
}

// The file: {"key":{"int":3},"other":{"float":0.5},"name":{"string":"x"}}, keys sorted; the
// bytes the JSON library would write, built into kept storage so a save allocates nothing.
const std::string& Serialize(Store& s) {
  std::string& out = s.bytes;
  out.clear();
  out += '{';
  for (const auto& [k, v] : s.values) {
    // Anything beyond the opening brace means an entry was already written, so a comma goes before
    // this one.
    if (out.size() > 1) out += ',';
    AppendString(out, k);
    out += ':';
    AppendEntry(out, v);
  }
  out += '}';
  return out;
}

// Accepts exactly one member whose name and value type agree: {"int":3} gives 3, while
// {"int":2.5}, {"int":3000000000} (past the int range) and an object with a second member give
// nullopt. A float entry may hold a whole number.
std::optional<Value> EntryValue(const ordered_json& e) {
  if (!e.is_object() || e.size() != 1) return std::nullopt;
  auto it = e.begin();
  if (it.key() == "int") {
    int i = 0;
    if (json_detail::Decode(it.value(), i)) return i;
  } else if (it.key() == "float") {
    float f = 0;
    if (json_detail::Decode(it.value(), f)) return f;
  } else if (it.key() == "string" && it.value().is_string()) {
    return it.value().get<std::string>();
  }
  return std::nullopt;
}

// Expects the state Open has just reset: no values and writable true. Each early return leaves the
// map empty, and writable then decides whether later changes may reach the file.
void Load(Store& s) {
  FileRead file = Files::Read(s.file);
  // Having no file yet is normal: writable stays true and the first save creates it.
  if (file.status == FileRead::Status::Missing) return;
  if (file.unusable()) {
    auto aside = Files::SetAside(s.file, "corrupt");
    s.writable = aside.has_value();
    Log::Error("preferences file '{}' cannot be used ({}); {}", s.file.string(), file.error,
               aside ? "kept as '" + aside->filename().string() + "', starting empty"
                     : std::string("left in place, changes will not be saved"));
    return;
  }
  if (!file.ok()) {
    Log::Error("preferences file '{}' cannot be read ({}); changes will not be saved",
               s.file.string(), file.error);
    // The content may be intact, so the file is not moved, and SaveLocked refuses to replace it.
    s.writable = false;
    return;
  }
  auto j = Json::Parse(file.bytes);
  if (!j || !j->is_object()) {
    // Keep the bad bytes and never write over them with defaults.
    auto aside = Files::SetAside(s.file, "corrupt");
    s.writable = aside.has_value();
    Log::Error("preferences file '{}' is corrupt; {}", s.file.string(),
               aside ? "kept as '" + aside->filename().string() + "', starting empty"
                     : std::string("left in place, changes will not be saved"));
    return;
  }
  std::vector<std::string> unknown;
  for (auto it = j->begin(); it != j->end(); ++it) {
    if (auto v = EntryValue(it.value())) {
      s.values[it.key()] = std::move(*v);
    } else {
      s.values[it.key()] = Unknown{it.value()};
      unknown.push_back(it.key());
    }
  }
  if (!unknown.empty())
    Log::Warning("preferences file '{}': entries kept as they are, not read: {}", s.file.string(),
                 fmt::join(unknown, ", "));
}

// Refuses before serializing when there is no file or it must not be overwritten. A failed write
// leaves dirty set, so the change is still pending for a later attempt.
bool SaveLocked(Store& s) {
  if (s.file.empty() || !s.writable) return false;
  s.write_failed = !Files::WriteAtomic(s.file, Serialize(s));
  if (s.write_failed) return false;
  s.dirty = false;
  return true;
}

// Call after each real change, with mu held. The mutex is not recursive, so nothing reached from
// here may call PlayerPrefs. Clearing write_failed lets the end-of-frame save try again; without a
// current engine the change just stays dirty until something saves.
void Changed(Store& s) {
  s.dirty = true;
  s.write_failed = false;
  if (Engine::HasCurrent()) Engine::Current().GetModule<PrefsAutoSave>();
}

// No conversion between types: a key stored as int 3 gives GetFloat its default.
template <typename T>
T Get(std::string_view key, T def) {
  auto& s = S();
  std::lock_guard lock(s.mu);
  auto it = s.values.find(key);
  if (it == s.values.end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return def;
}

template <typename T>
void Set(std::string_view key, T value) {
  auto& s = S();
  std::lock_guard lock(s.mu);
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(value));
  } else {
    // An equal value of the same type leaves the store clean and causes no write. Int 1 replaced
    // by float 1.0 counts as a change, as does NaN, which never equals itself.
    if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
    it->second = std::move(value);
  }
  Changed(s);
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
  auto& s = S();
  std::lock_guard lock(s.mu);
  // Must run while s.file still names the previous file, or its pending changes would go to the
  // new one. Values set with no file open have nowhere to go and are dropped below.
  if (s.dirty) SaveLocked(s);
  s.file = dataDir / kFileName;
  s.values.clear();
  s.dirty = false;
  s.writable = true;
  s.write_failed = false;
  Load(s);
}

// Pending changes are written before the path is cleared. Setters keep working afterwards, in
// memory only, until the next Open.
void PlayerPrefs::Close() {
  auto& s = S();
  std::lock_guard lock(s.mu);
  if (s.dirty) SaveLocked(s);
  s.file.clear();
  s.values.clear();
  s.dirty = false;
  s.writable = true;
}

bool PlayerPrefs::IsOpen() {
  std::lock_guard lock(S().mu);
  return !S().file.empty();
}

std::filesystem::path PlayerPrefs::FilePath() {
  std::lock_guard lock(S().mu);
  // The copy is made before the lock is released, so the caller holds no reference into the store.
  return S().file;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set<int>(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Get<int>(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set<float>(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Get<float>(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Set<std::string>(key, std::string(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

std::optional<std::string> PlayerPrefs::TryGetString(std::string_view key) {
  auto& s = S();
  std::lock_guard lock(s.mu);
  auto it = s.values.find(key);
  if (it == s.values.end()) return std::nullopt;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::nullopt;
}

// The value keeps its type, Unknown included. An existing target is not overwritten, so moving a
// key onto itself also returns false.
bool PlayerPrefs::MoveKey(std::string_view from, std::string_view to) {
  auto& s = S();
  std::lock_guard lock(s.mu);
  auto it = s.values.find(from);
  if (it == s.values.end() || s.values.find(to) != s.values.end()) return false;
  // Taken out first, because erase destroys the node that it points to.
  Value v = std::move(it->second);
  s.values.erase(it);
  s.values.emplace(std::string(to), std::move(v));
  Changed(s);
  return true;
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(S().mu);
  return S().values.find(key) != S().values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& s = S();
  std::lock_guard lock(s.mu);
  auto it = s.values.find(key);
  // Deleting an absent key is no change and does not dirty the store.
  if (it == s.values.end()) return;
  s.values.erase(it);
  Changed(s);
}

std::optional<std::string> PlayerPrefs::EntryText(std::string_view key) {
  auto& s = S();
  std::lock_guard lock(s.mu);
  auto it = s.values.find(key);
  if (it == s.values.end()) return std::nullopt;
  return Json::Dump(EntryJson(it->second));
}

// Takes the form EntryText returns, but only for int, float and string entries; the text of an
// Unknown is refused. Parsing happens before the lock is taken, and true is also returned when the
// entry already held that value.
bool PlayerPrefs::SetEntryText(std::string_view key, std::string_view text) {
  auto j = Json::Parse(text);
  if (!j) return false;
  auto v = EntryValue(*j);
  if (!v) return false;
  auto& s = S();
  std::lock_guard lock(s.mu);
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == *v) return true;
  s.values[std::string(key)] = std::move(*v);
  Changed(s);
  return true;
}

// Drops Unknown entries too, and marks the store changed even if it was empty.
void PlayerPrefs::DeleteAll() {
  auto& s = S();
  std::lock_guard lock(s.mu);
  s.values.clear();
  Changed(s);
}

// Writes even when nothing is dirty, and ignores an earlier write failure.
bool PlayerPrefs::Save() {
  std::lock_guard lock(S().mu);
  return SaveLocked(S());
}

// With nothing pending this returns true, even if no file is open; otherwise the result is that of
// the save.
bool PlayerPrefs::Flush() {
  std::lock_guard lock(S().mu);
  return S().dirty ? SaveLocked(S()) : true;
}

bool PlayerPrefs::IsDirty() {
  std::lock_guard lock(S().mu);
  return S().dirty;
}

void PrefsAutoSave::OnPhase(Phase phase) {
  if (phase != Phase::EndOfFrame) return;
  auto& s = S();
  std::lock_guard lock(s.mu);
  // Without the write_failed test, a failing disk would be tried again, and an error logged, at
  // the end of each frame.
  if (s.dirty && !s.write_failed) SaveLocked(s);
}

}  // namespace eng
