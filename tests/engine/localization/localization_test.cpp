/*
 * Checks two kinds of text lookup that read the same locale files but keep their own current
 * language: Localization finds strings and assets by table and key, KeyText takes the English
 * sentence as the key. The fixture writes a small English and a small Vietnamese file to a
 * temporary folder; a test may replace or add files before it loads them. Results are then
 * compared together with the change events heard and the number of warnings and errors logged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/localization/localization.h"
#include "engine/platform/files.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
struct LocalizationTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  // Named after the running test, so that tests run side by side do not delete each other's files.
  fs::path dir = fs::temp_directory_path() / "snack-localization-tests" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Declared after engine, because members are initialized in that order and the engine has to
  // exist when the instance is asked for.
  Localization& loc = Localization::Instance();
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(
        "en.json",
        R"({"name":"English","strings":{"UI":{"play":"Play"}},"assets":{"Art":{"logo":"logo_en"}}})");
    Write(
        "vi.json",
        R"({"name":"Tiếng Việt","strings":{"UI":{"play":"Chơi"}},"assets":{"Art":{"logo":"logo_vi"}},)"
        R"("keys":{"Good job!":"Làm tốt lắm!"}})");
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const char* name, std::string_view text) { Files::WriteAtomic(dir / name, text); }
};
}  // namespace

TEST_F(LocalizationTest, LoadsLocalesAndFollowsTheSelection) {
  ASSERT_EQ(loc.LoadFolder(dir), 2);
  ASSERT_EQ(loc.AvailableLocales().size(), 2u);
  // The code comes from the file name, "vi.json" giving "vi", while the display name is read from
  // inside the file.
  EXPECT_EQ(loc.AvailableLocales()[1].code, "vi");
  EXPECT_EQ(loc.AvailableLocales()[1].name, "Tiếng Việt");
  EXPECT_EQ(loc.SelectedLocale(), "en");
  EXPECT_EQ(loc.GetString("UI", "play"), "Play");
  EXPECT_EQ(loc.GetAsset("Art", "logo"), "logo_en");

  std::vector<std::string> heard;
  loc.selectedLocaleChanged.Connect([&](std::string c) { heard.push_back(c); });
  EXPECT_TRUE(loc.SetSelectedLocale("vi"));
  EXPECT_TRUE(loc.SetSelectedLocale("vi"));  // no change, no event
  EXPECT_FALSE(loc.SetSelectedLocale("fr"));
  // Three calls, one event: choosing the current locale again succeeds silently, and an unknown
  // one fails and leaves the selection alone.
  EXPECT_EQ(heard, std::vector<std::string>{"vi"});
  EXPECT_EQ(loc.SelectedLocale(), "vi");
  EXPECT_EQ(loc.GetString("UI", "play"), "Chơi");
  EXPECT_EQ(loc.GetAsset("Art", "logo"), "logo_vi");
  EXPECT_EQ(KeyText::CurrentLanguage(), "en") << "the key-text language is its own";
}

TEST_F(LocalizationTest, MissingEntriesFallBackWithOneWarning) {
  loc.LoadFolder(dir);
  for (int i = 0; i < 3; ++i) {
    // A missing string comes back as its key, whether the entry or the whole table is absent; a
    // missing asset gives an empty string.
    EXPECT_EQ(loc.GetString("UI", "quit"), "quit");
    EXPECT_EQ(loc.GetString("Nope", "play"), "play");
    EXPECT_EQ(loc.GetAsset("Art", "banner"), "");
  }
  // Nine failed lookups but only three different ones, and each of those is reported once.
  EXPECT_EQ(log.sink().Count(LogLevel::Warning), 3);
  loc.SetSelectedLocale("vi");
  loc.GetString("UI", "quit");
  EXPECT_EQ(log.sink().Count(LogLevel::Warning), 4) << "warned again for another locale";
}

TEST_F(LocalizationTest, KeyTextUsesEnglishAsTheKey) {
  loc.LoadFolder(dir);
  std::vector<std::string> heard;
  KeyText::languageChanged().Connect([&](std::string c) { heard.push_back(c); });
  EXPECT_EQ(KeyText::Localize("Good job!"), "Good job!");
  EXPECT_TRUE(KeyText::SetLanguage("vi"));
  EXPECT_EQ(KeyText::Localize("Good job!"), "Làm tốt lắm!");
  EXPECT_EQ(KeyText::Localize("Untranslated"), "Untranslated");
  EXPECT_FALSE(KeyText::SetLanguage("xx"));
  EXPECT_EQ(heard, std::vector<std::string>{"vi"});
  EXPECT_EQ(loc.SelectedLocale(), "en");
  // The lookup made under English adds no warning, although en.json has no "keys" table: there the
  // key already is the text.
  EXPECT_EQ(log.sink().Count(LogLevel::Warning), 2)
      << "the untranslated key and the unknown language";
}

TEST_F(LocalizationTest, BrokenFileIsSkippedAndOthersLoad) {
  // Cut off in the middle of an object, so it does not parse. The next file is valid JSON, but its
  // "UI" table is a string; it is refused as a whole and not loaded in part.
  Write("de.json", R"({"name":"Deutsch","strings":{"UI":)");
  Write("fr.json", R"({"name":"Français","strings":{"UI":"not a table"}})");
  Write("notes.txt", "ignored");
  // Counts only the locales that loaded, en and vi. The text file is passed over without an error.
  EXPECT_EQ(loc.LoadFolder(dir), 2);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("de.json"));
  EXPECT_TRUE(log.Contains("fr.json"));
  EXPECT_EQ(loc.AvailableLocales().size(), 2u);
}

TEST_F(LocalizationTest, WithoutEnglishTheFirstLocaleIsPicked) {
  // The locale's text is given directly, with no file read. The shipped English does not turn up
  // beside it, so "vi" is the only choice.
  ASSERT_TRUE(loc.LoadLocale("vi", R"({"name":"VI","strings":{"UI":{"play":"Chơi"}}})"));
  EXPECT_EQ(loc.SelectedLocale(), "vi");
  EXPECT_EQ(loc.CurrentLanguage(), "vi");
  EXPECT_EQ(loc.GetString("UI", "play"), "Chơi");
}

TEST(LocalizationAssets, ShippedEnglishFileLoads) {
  Engine engine;
  ScopedLogCapture log;
  auto& loc = Localization::Instance();
  // No load call comes before this, so the locales have to come from the default folder by
  // themselves.
  EXPECT_FALSE(loc.AvailableLocales().empty()) << "loaded from " << Localization::DefaultFolder();
  EXPECT_EQ(loc.SelectedLocale(), "en");
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

TEST_F(LocalizationTest, KeyTextFallsBackToEnglishThenToTheKey) {
  // Replaces the fixture's file before loading. "Hi" maps to "Hello" and not to itself, so that
  // falling back to English can be told from falling back to the key.
  Write("en.json", R"({"name":"English","keys":{"Good job!":"Good job!","Hi":"Hello"}})");
  Write("vi.json", R"({"name":"Tiếng Việt","keys":{"Good job!":"Làm tốt lắm!","Hi":""}})");
  loc.LoadFolder(dir);
  ASSERT_TRUE(KeyText::SetLanguage("vi"));
  EXPECT_EQ(KeyText::Localize("Good job!"), "Làm tốt lắm!");
  EXPECT_EQ(KeyText::Localize("Hi"), "Hello") << "an empty entry falls back to English";
  EXPECT_EQ(KeyText::Localize("Bye"), "Bye") << "missing in both: the key";
  EXPECT_TRUE(log.Contains("using English"));
}

TEST_F(LocalizationTest, LanguageCanBeChosenByItsName) {
  loc.LoadFolder(dir);
  EXPECT_TRUE(KeyText::SetLanguage("Tiếng Việt"));
  // A display name is accepted as input, but the current language is still reported as its code.
  EXPECT_EQ(KeyText::CurrentLanguage(), "vi");
  EXPECT_TRUE(KeyText::SetLanguage("English"));
  EXPECT_EQ(KeyText::CurrentLanguage(), "en");
}
