/*
 * Fetches a sheet as tab-separated text over HTTP and turns it into a JSON array with one object
 * per row. Download drives the whole path: it builds the export address, waits for the transfer,
 * converts the text and writes both forms to their cache paths. The request blocks the calling
 * thread and reports through a callback before it returns. Cells remain strings in that JSON;
 * TypedCells separately picks out those that read as numbers or booleans.
 */
#include "game/framework/utilities/sheet_helper.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/platform/files.h"

namespace Framework {

namespace {

// libcurl delivers the body in pieces without a terminating zero, and aborts the transfer if the
// returned count differs from what it passed.
size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// The views point into text, which must outlive them. There is always at least one line, and a
// final line break adds an empty one: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the second half of a \r\n pair, which would otherwise count as an extra empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  // Empty cells are kept so that later ones stay under their columns: "a\t\tb" gives three cells.
  for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
    cells.push_back(line.substr(start, tab - start));
  cells.push_back(line.substr(start));
  return cells;
}

}  // namespace

std::string SheetHelper::ExportUrl(std::string_view sheetId, std::string_view gridId) {
  // The ids are inserted unescaped, so they must already be fit for a URL.
  return ServiceAddress + "/spreadsheets/d/" + std::string(sheetId) +
         "/export?gid=" + std::string(gridId) + "&format=tsv";
}

std::string SheetHelper::EditUrl(std::string_view sheetId, std::string_view gridId) {
  return ServiceAddress + "/spreadsheets/d/" + std::string(sheetId) +
         "/edit#gid=" + std::string(gridId);
}

void SheetHelper::GetSheetTSVText(std::string_view sheetId, std::string_view gridId,
                                  const std::function<void(const WebResponse&)>& callback) {
  LoadTextFromWeb(ExportUrl(sheetId, gridId), callback);
}

void SheetHelper::LoadTextFromWeb(const std::string& url,
                                  const std::function<void(const WebResponse&)>& callBack) {
  // The global setup has to finish once before a handle is made; call_once makes concurrent first
  // callers wait for it.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  WebResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the web request could not be set up";
  } else {
    // These options are read as long through variable arguments, so the type must match exactly.
    auto timeoutMs = static_cast<long>(TimeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);  // exports answer with a redirect
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for timeouts, which do not mix well with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.text);
    CURLcode code = curl_easy_perform(curl);
    // Must be read before the cleanup frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    // Transfer errors are checked first, as there may be no HTTP status then. Text that arrived
    // before a failure stays in the response, so callers must look at ok.
    if (code != CURLE_OK) {
      response.error = curl_easy_strerror(code);
    } else if (response.status < 200 || response.status >= 300) {
      response.error = "HTTP status " + std::to_string(response.status);
    } else {
      response.ok = true;
    }
  }
  if (callBack) callBack(response);
}

std::string SheetHelper::ConvertTSVTextToJsonListObject(std::string_view tsvText) {
  std::vector<std::string_view> lines = SplitLines(tsvText);
  // front() is valid even for empty text, because SplitLines returns at least one line.
  std::vector<std::string_view> columns = SplitCells(lines.front());
  eng::ordered_json rows = eng::ordered_json::array();
  // Under the header id, name, a row with 1 and an empty name becomes {"id":"1"}. A blank line
  // still adds an empty object, and cells beyond the header are dropped.
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string_view> cells = SplitCells(lines[i]);
    eng::ordered_json row = eng::ordered_json::object();
    // A repeated column name keeps the later column's cell.
    for (size_t c = 0; c < columns.size() && c < cells.size(); ++c)
      if (!cells[c].empty()) row[std::string(columns[c])] = std::string(cells[c]);
    rows.push_back(std::move(row));
  }
  return eng::Json::Dump(rows);
}

bool SheetHelper::TryWriteTextToFile(const std::filesystem::path& path, std::string_view text) {
  // An empty path writes nothing and counts as not written.
  if (path.empty()) return false;
  return eng::Files::WriteAtomic(path, text);
}

bool SheetHelper::Download(std::string_view sheetId, std::string_view gridId,
                           const std::filesystem::path& tsvCachePath,
                           const std::filesystem::path& jsonCachePath, std::string& json) {
  WebResponse response;
  // Capturing a local by reference works because the callback has run by the time this call
  // returns.
  GetSheetTSVText(sheetId, gridId, [&](const WebResponse& r) { response = r; });
  // On failure json and both cache files are left as they were.
  if (!response.ok) {
    eng::Log::Error("Sheet {} ({}) could not be downloaded: {}", sheetId, gridId, response.error);
    return false;
  }
  // The result is ignored, so a failed cache write does not fail the download.
  TryWriteTextToFile(tsvCachePath, response.text);
  json = ConvertTSVTextToJsonListObject(response.text);
  TryWriteTextToFile(jsonCachePath, json);
  return true;
}

eng::ordered_json SheetHelper::TypedCells(const eng::ordered_json& row) {
  eng::ordered_json typed = eng::ordered_json::object();
  if (!row.is_object()) return typed;
  for (auto it = row.begin(); it != row.end(); ++it) {
    if (!it->is_string()) continue;
    // Each cell is read as JSON: "12" and "true" are kept as typed values, while "null" parses but
    // is left out.
    auto value = eng::Json::Parse(it->get<std::string>());
    if (value && (value->is_number() || value->is_boolean())) typed[it.key()] = *value;
  }
  return typed;
}

}  // namespace Framework
