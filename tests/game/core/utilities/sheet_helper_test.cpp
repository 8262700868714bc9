/*
 * Follows a spreadsheet from download to typed rows, using a small local HTTP server in place of
 * the real service. Sync fetches tab-separated text, turns it into JSON, fills the rows and writes
 * both forms to cache files, while SyncRuntime fills the rows and calls back without touching the
 * files. A failed download must leave rows and caches as they were. The service address and
 * timeout are static settings shared by the tests, so whoever changes them has to restore them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/platform/files.h"
#include "game/core/utilities/tiny_http_server.h"
#include "game/framework/utilities/sheet_helper.h"

using namespace Framework;
namespace fs = std::filesystem;

namespace {

// The member defaults matter: a cell that is empty or absent in the sheet leaves its field at the
// value given here.
struct FruitRow {
  std::string name;
  int count = 0;
  bool ripe = false;
  std::string code;
};
// The field names listed here are the ones matched against the sheet's header cells, so they must
// agree with the first line of kSheet.
ENG_RECORD_FIELDS(FruitRow, name, count, ripe, code)

class FruitSheet : public Framework::Attributes::SheetConfigSO<FruitRow> {
  ENG_TYPE_NAME("Tests.FruitSheet")
};

// Mixes both line endings on purpose. The Pear line has an empty count and stops before the code
// column, which covers the two ways a cell can be missing.
constexpr const char* kSheet = "name\tcount\tripe\tcode\r\nApple\t3\ttrue\t007\nPear\t\tfalse";

struct UtilitiesSheet : ::testing::Test {
  eng::ScopedLogCapture log;
  fs::path dir = fs::temp_directory_path() / ("utilities_sheet_" + std::to_string(getpid()));
  FruitSheet sheet;

  UtilitiesSheet() {
    fs::create_directories(dir);
    sheet._sheetId = "SHEET";
    sheet._gridId = "7";
    sheet._tsvCachePath = dir / "fruit.tsv";
    sheet._jsonCachePath = dir / "fruit.json";
    SheetHelper::TimeoutSeconds = 5;
  }
  // Puts the static settings back, since they would otherwise carry over into later tests in the
  // same process.
  ~UtilitiesSheet() override {
    fs::remove_all(dir);
    SheetHelper::ServiceAddress.clear();
    SheetHelper::TimeoutSeconds = 30;
  }
  // The marker keeps a file that cannot be read apart from one that is empty.
  static std::string Read(const fs::path& p) { return eng::Files::ReadAll(p).value_or("<none>"); }
};

TEST_F(UtilitiesSheet, SyncStoresRowsAndBothCacheFiles) {
  TinyHttpServer server(TinyHttpServer::Mode::Ok, kSheet);
  ASSERT_TRUE(server.ok());
  SheetHelper::ServiceAddress = server.address();

  ASSERT_TRUE(sheet.Sync());
  EXPECT_EQ(server.lastRequestLine(), "GET /spreadsheets/d/SHEET/export?gid=7&format=tsv HTTP/1.1");
  ASSERT_EQ(sheet._datas.size(), 2u);
  EXPECT_EQ(sheet._datas[0].name, "Apple");
  EXPECT_EQ(sheet._datas[0].count, 3);
  EXPECT_TRUE(sheet._datas[0].ripe);
  EXPECT_EQ(sheet._datas[0].code, "007");  // a text field keeps the cell's text
  EXPECT_EQ(sheet._datas[1].name, "Pear");
  EXPECT_EQ(sheet._datas[1].count, 0);
  EXPECT_FALSE(sheet._datas[1].ripe);
  // The text cache holds the download byte for byte, mixed line endings included.
  EXPECT_EQ(Read(sheet._tsvCachePath), kSheet);
  // Cells stay text in the JSON, "3" and "true" included, and are converted only when the row
  // fields are filled. Pear's missing cells are left out and not written as empty strings.
  EXPECT_EQ(Read(sheet._jsonCachePath),
            R"([{"name":"Apple","count":"3","ripe":"true","code":"007"},)"
            R"({"name":"Pear","ripe":"false"}])");
}

TEST_F(UtilitiesSheet, SyncRuntimeSkipsTheCacheFiles) {
  TinyHttpServer server(TinyHttpServer::Mode::Ok, kSheet);
  SheetHelper::ServiceAddress = server.address();
  size_t heard = 0;
  ASSERT_TRUE(sheet.SyncRuntime([&](const std::vector<FruitRow>& rows) { heard = rows.size(); }));
  EXPECT_EQ(heard, 2u);
  EXPECT_EQ(sheet._datas.size(), 2u);
  EXPECT_FALSE(fs::exists(sheet._tsvCachePath));
  EXPECT_FALSE(fs::exists(sheet._jsonCachePath));
}

TEST_F(UtilitiesSheet, FailedDownloadsKeepRowsAndCaches) {
  struct Case {
    TinyHttpServer::Mode mode;
    const char* why;
  } cases[] = {{TinyHttpServer::Mode::ServerError, "HTTP status 500"},
               {TinyHttpServer::Mode::CloseEarly, "could not be downloaded"},
               {TinyHttpServer::Mode::Silent, "could not be downloaded"}};
  // The silent server never answers, so a short limit keeps both of its requests from waiting the
  // fixture's 5 seconds.
  SheetHelper::TimeoutSeconds = 0.3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TinyHttpServer server(c.mode, kSheet);
    SheetHelper::ServiceAddress = server.address();
    // Rows, cache files and log are set afresh in each pass, so a failure mode is judged only by
    // its own effects.
    sheet._datas = {FruitRow{"Old", 1, true, "x"}};
    ASSERT_TRUE(eng::Files::WriteAtomic(sheet._tsvCachePath, "old tsv"));
    ASSERT_TRUE(eng::Files::WriteAtomic(sheet._jsonCachePath, "old json"));
    log.sink().Clear();

    bool called = false;
    EXPECT_FALSE(sheet.Sync());
    EXPECT_FALSE(sheet.SyncRuntime([&](const auto&) { called = true; }));
    EXPECT_FALSE(called);
    ASSERT_EQ(sheet._datas.size(), 1u);
    EXPECT_EQ(sheet._datas[0].name, "Old");
    EXPECT_EQ(Read(sheet._tsvCachePath), "old tsv");
    EXPECT_EQ(Read(sheet._jsonCachePath), "old json");
    // One error from Sync and one from SyncRuntime.
    EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(c.why));
  }
}

TEST_F(UtilitiesSheet, WebRequestReportsStatusAndText) {
  TinyHttpServer server(TinyHttpServer::Mode::ServerError);
  WebResponse got;
  // The result is read right after the call, so the callback must have run before LoadTextFromWeb
  // returns.
  SheetHelper::LoadTextFromWeb(server.address() + "/x", [&](const WebResponse& r) { got = r; });
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.status, 500);
  EXPECT_EQ(got.text, "oops");  // the body as it came
  SheetHelper::LoadTextFromWeb("http://127.0.0.1:1/nothing-listens",
                               [&](const WebResponse& r) { got = r; });
  EXPECT_FALSE(got.ok);
  // Status 0 means that no HTTP answer arrived at all. The reason is then in the error text,
  // unlike the case above, where the server did answer with 500.
  EXPECT_EQ(got.status, 0);
  EXPECT_FALSE(got.error.empty());
}

TEST(UtilitiesSheetText, TabSeparatedTextBecomesJsonRows) {
  struct Case {
    const char* tsv;
    const char* json;
  } cases[] = {
      {"a\tb\nx\ty", R"([{"a":"x","b":"y"}])"},
      {"a\tb\r\n1\t2\r3\t4", R"([{"a":"1","b":"2"},{"a":"3","b":"4"}])"},
      {"a\tb\tc\n\tonly b\nshort", R"([{"b":"only b"},{"a":"short"}])"},  // empty cells left out
      {"a\n\nz", R"([{},{"a":"z"}])"},                                    // empty lines kept
      {"a\tb\n1\t2\t3", R"([{"a":"1","b":"2"}])"},                        // extra cells dropped
      {"b\ta\nfirst\tsecond", R"([{"b":"first","a":"second"}])"},         // column order
      {"", "[]"},
      {"a\tb", "[]"},
  };
  // The rows also show that a lone carriage return ends a line, and that a header without data
  // gives an empty list, just as empty text does.
  for (const Case& c : cases)
    EXPECT_EQ(SheetHelper::ConvertTSVTextToJsonListObject(c.tsv), c.json) << c.tsv;
  // An empty path is reported as a failure and does not throw.
  EXPECT_FALSE(SheetHelper::TryWriteTextToFile({}, "text"));
}

TEST(UtilitiesSheetText, SheetAddresses) {
  SheetHelper::ServiceAddress = "https://sheets.test";
  EXPECT_EQ(SheetHelper::ExportUrl("abc", "12"),
            "https://sheets.test/spreadsheets/d/abc/export?gid=12&format=tsv");
  FruitSheet sheet;
  sheet._sheetId = "abc";
  sheet._gridId = "12";
  eng::ScopedLogCapture log;
  // The edit address carries the grid id after a #, while the export address passes it as a query
  // parameter. OpenSheet both returns the address and logs it.
  EXPECT_EQ(sheet.OpenSheet(), "https://sheets.test/spreadsheets/d/abc/edit#gid=12");
  EXPECT_TRUE(log.Contains("https://sheets.test/spreadsheets/d/abc/edit#gid=12"));
  // This test runs without the fixture, so it has to clear the shared address itself.
  SheetHelper::ServiceAddress.clear();
}

}  // namespace
