#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "game/core/data/game_data.h"

namespace Framework {

// What a web request brought back. `ok` only for a complete answer with a 2xx status.
struct WebResponse {
  bool ok = false;
  long status = 0;    // HTTP status, 0 when none arrived
  std::string text;   // the body as received
  std::string error;  // why it failed
};

// Downloads a spreadsheet's tab-separated export and turns it into JSON rows. Requests are
// blocking: the caller's frame waits until the answer is in or the timeout has passed.
class SheetHelper {
 public:
  // The spreadsheet service ("https://host"); set by whoever uses the tool.
  static inline std::string ServiceAddress;
  static inline double TimeoutSeconds = 30;

  static std::string ExportUrl(std::string_view sheetId, std::string_view gridId);
  static std::string EditUrl(std::string_view sheetId, std::string_view gridId);

  static void GetSheetTSVText(std::string_view sheetId, std::string_view gridId,
                              const std::function<void(const WebResponse&)>& callback);
  static void LoadTextFromWeb(const std::string& url,
                              const std::function<void(const WebResponse&)>& callBack);
  // An array with one object per line after the first, mapping column names to non-empty cells.
  static std::string ConvertTSVTextToJsonListObject(std::string_view tsvText);
  // Nothing for an empty path; else the whole text replaces the file's.
  static bool TryWriteTextToFile(const std::filesystem::path& path, std::string_view text);

  // Downloads the sheet, keeps the raw text and the JSON in the cache files (when their paths
  // are set) and calls back with the rows. A failed download is logged and returns false: the
  // callback is not called and the cache files stay as they were.
  template <typename T>
  static bool GetConfig(std::string_view sheetId, std::string_view gridId,
                        const std::function<void(std::vector<T>)>& callback,
                        const std::filesystem::path& tsvCachePath = {},
                        const std::filesystem::path& jsonCachePath = {}) {
    std::string json;
    if (!Download(sheetId, gridId, tsvCachePath, jsonCachePath, json)) return false;
    if (callback) callback(RowsOf<T>(json));
    return true;
  }

  // Rows as records (ENG_RECORD_FIELDS): text cells fill text fields, cells that read as numbers
  // or true/false fill number and flag fields; other fields keep their defaults.
  template <typename T>
  static std::vector<T> RowsOf(std::string_view json) {
    std::vector<T> rows;
    auto parsed = eng::Json::Parse(json);
    if (!parsed || !parsed->is_array()) return rows;
    for (const auto& row : *parsed) {
      T item{};
      eng::json_detail::Decode(row, item);
      eng::json_detail::Decode(TypedCells(row), item);
      rows.push_back(std::move(item));
    }
    return rows;
  }

 private:
  static bool Download(std::string_view sheetId, std::string_view gridId,
                       const std::filesystem::path& tsvCachePath,
                       const std::filesystem::path& jsonCachePath, std::string& json);
  static eng::ordered_json TypedCells(const eng::ordered_json& row);
};

}  // namespace Framework

namespace Framework::Attributes {

// A configuration asset whose rows come from a spreadsheet.
template <typename T>
class SheetConfigSO : public GameAsset {
 public:
  std::string _sheetId;
  std::string _gridId;
  std::filesystem::path _tsvCachePath;
  std::filesystem::path _jsonCachePath;
  std::vector<T> _datas;

  // There is no browser to open here: logs the sheet's editing page and returns it.
  std::string OpenSheet() const {
    std::string url = SheetHelper::EditUrl(_sheetId, _gridId);
    eng::Log::Info("Open sheet: {}", url);
    return url;
  }
  // Downloads into the rows and both cache files; false (all kept) when the download fails.
  bool Sync() {
    return SheetHelper::GetConfig<T>(
        _sheetId, _gridId, [this](std::vector<T> rows) { OnSynced(std::move(rows)); },
        _tsvCachePath, _jsonCachePath);
  }
  // As Sync without the cache files; `callback` hears the new rows.
  bool SyncRuntime(const std::function<void(const std::vector<T>&)>& callback = {}) {
    return SheetHelper::GetConfig<T>(_sheetId, _gridId, [this, &callback](std::vector<T> rows) {
      OnSynced(std::move(rows));
      if (callback) callback(_datas);
    });
  }
  virtual void OnSynced(std::vector<T> sheetData) { _datas = std::move(sheetData); }
};

}  // namespace Framework::Attributes
