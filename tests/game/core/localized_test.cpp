/*
 * Checks that texts, fonts, language lists and flags follow the selected locale. The fixture loads
 * an English and a Vietnamese table into the Localization singleton, and Authored builds a label
 * whose fields are in place before it is activated. The tests then switch language through
 * KeyText::SetLanguage or SetSelectedLocale and read back what the label shows or the event
 * reports. The name-stripping test at the end needs no engine and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/localization/localization.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/core/localized/localize_asset.h"
#include "game/core/localized/localize_text.h"
#include "game/core/localized/localized_asset_event.h"

using namespace eng;

namespace {

// Members initialise in declaration order, so the engine exists before Localization::Instance() is
// called for the reference, and it is torn down last.
struct LocalizedTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  Localization& loc = Localization::Instance();

  void SetUp() override {
    loc.LoadLocale("en", R"({"name":"English","assets":{"Fonts":{"body":"dejavu"}},
      "keys":{"Play":"Play","Shop":"Shop","Only English":"Only English"}})");
    // This table leaves out "Only English" on purpose: the missing-key test needs a key that only
    // the English table has.
    loc.LoadLocale("vi", R"({"name":"Tiếng Việt","assets":{"Fonts":{"body":"noto-vi"}},
      "keys":{"Play":"Chơi","Shop":"Cửa hàng"}})");
  }
  // A text as scene data authors it, optionally with a custom key.
  template <typename C, typename TextT>
  C* Authored(const std::string& text, const char* customKey = nullptr) {
    GameObject* go = GameObject::Create("Label");
    // Kept inactive while the fields are filled, because the localized component must find its
    // text and custom key ready when it is first activated. Without a custom key it takes the text
    // itself as key.
    go->SetActive(false);
    go->AddComponent<TextT>()->text = text;
    C* c = go->AddComponent<C>();
    if (customKey) {
      c->_hasCustomKey = true;
      c->_key = customKey;
    }
    go->SetActive(true);
    return c;
  }
  static std::string Shown(LocalizeText* t) { return t->GetComponent<Text>()->text; }
};

}  // namespace

TEST_F(LocalizedTest, TextFollowsTheLanguageEvenWhileHidden) {
  LocalizeText* play = Authored<LocalizeText, Text>("Play");
  LocalizeText* shop = Authored<LocalizeText, Text>("Label", "Shop");
  EXPECT_EQ(play->_key, "Play") << "the authored text is the key";
  EXPECT_EQ(Shown(play), "Play");
  EXPECT_EQ(Shown(shop), "Shop") << "a custom key replaces the authored text";

  shop->gameObject()->SetActive(false);
  KeyText::SetLanguage("vi");
  EXPECT_EQ(Shown(play), "Chơi") << "no re-enabling needed";
  EXPECT_EQ(Shown(shop), "Cửa hàng") << "hidden texts follow too";
  shop->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(shop), "Cửa hàng");

  // Destroyed at once because no frame is stepped before the next switch; a deferred destroy would
  // leave the component alive to hear it.
  Object::DestroyImmediate(play->gameObject());
  KeyText::SetLanguage("en");  // a destroyed text no longer listens
  EXPECT_EQ(Shown(shop), "Shop");
}

TEST_F(LocalizedTest, MissingKeysShowWhatTheTableGives) {
  KeyText::SetLanguage("vi");
  // Neither key has a Vietnamese entry: one is in the English table, the other in none. Both
  // labels must keep readable words instead of going blank.
  LocalizeText* english = Authored<LocalizeText, Text>("Only English");
  LocalizeText* none = Authored<LocalizeText, Text>("Nowhere at all");
  EXPECT_EQ(Shown(english), "Only English");
  EXPECT_EQ(Shown(none), "Nowhere at all") << "an authored text without entry stays";
}

TEST_F(LocalizedTest, WorldTextTranslatesToo) {
  Localize2DText* t = Authored<Localize2DText, TextMesh>("Shop");
  KeyText::SetLanguage("vi");
  EXPECT_EQ(t->GetComponent<TextMesh>()->text, "Cửa hàng");
}

TEST_F(LocalizedTest, TextElementIsFoundAgainWhenMissing) {
  GameObject* go = GameObject::Create("Late");
  auto* c = go->AddComponent<LocalizeText>();  // no text yet: nothing to do
  c->_key = "Play";
  // Runs while the object has no Text and must cope with that. The Text added next is found at the
  // language change, so a failed lookup may not be remembered as final.
  c->ChangeText();
  go->AddComponent<Text>();
  KeyText::SetLanguage("vi");
  EXPECT_EQ(go->GetComponent<Text>()->text, "Chơi");
}

TEST_F(LocalizedTest, AssetEventFollowsTheSelectedLocale) {
  GameObject* go = GameObject::Create("Font");
  go->SetActive(false);
  auto* e = go->AddComponent<LocalizedFontEvent>();
  e->AssetReference = {"Fonts", "body"};
  std::vector<std::string> fonts;
  // Connected before activation, since the font of the current locale is reported at that moment
  // and would otherwise be missed.
  e->OnUpdateAsset.AddListener([&](std::string f) { fonts.push_back(f); });
  go->SetActive(true);
  loc.SetSelectedLocale("vi");
  // Unlike LocalizeText, the event stops following while inactive: "dejavu" comes on activation,
  // "noto-vi" on the switch, and the return to "en" adds no third entry.
  go->SetActive(false);
  loc.SetSelectedLocale("en");
  EXPECT_EQ(fonts, (std::vector<std::string>{"dejavu", "noto-vi"}));
}

TEST_F(LocalizedTest, OfferedLanguagesMatchExactly) {
  auto asset = LocalizeAsset::LoadJson(
      R"({"DataList":[{"Language":"English","RegionName":"English","Flag":"Flags/English"},
                      {"Language":"vi","RegionName":"Tiếng Việt"}]})",
      "languages.json");
  ASSERT_TRUE(asset);
  ASSERT_EQ(asset->GetAllData().size(), 2u);
  // Lookup is case-sensitive, and an unknown language gives null rather than a default entry.
  EXPECT_EQ(asset->GetData("english"), nullptr);
  ASSERT_NE(asset->GetData("English"), nullptr);
  EXPECT_EQ(asset->GetData("English")->Flag->name, "Flags/English");
  EXPECT_EQ(asset->GetData("vi")->Flag, nullptr);
  EXPECT_EQ(LocalizeAsset::LoadJson("{}", "languages.json"), nullptr);
}

TEST_F(LocalizedTest, FlagsComeFromTheLocaleNamesWithoutParentheses) {
  // The j delimiter is needed because the name ends in a parenthesis followed by a quote, which
  // would close a plain raw string early.
  loc.LoadLocale("de", R"j({"name":"Deutsch (Deutschland)"})j");
  loc.LoadLocale("fr", R"j({"name":"Français (France)"})j");
  std::map<std::string, Sprite> flags;
  flags["Flags/Deutsch"].name = "Flags/Deutsch";
  flags["Flags/English"].name = "Flags/English";
  std::vector<std::string> asked;
  LanguageAsset a;
  a.loadSprite = [&](const std::string& path) -> const Sprite* {
    asked.push_back(path);
    auto it = flags.find(path);
    return it == flags.end() ? nullptr : &it->second;
  };
  // Starts with a stale null entry to show that loading replaces the list; if it appended, the
  // size below would be 3.
  a.flagList = {nullptr};
  a.LoadFlagList();
  // One lookup for each of the four locales en, vi, de and fr. Only two succeed, so Deutsch,
  // loaded third, ends up at index 1: a flag's index is not its locale's index.
  EXPECT_EQ(asked.size(), 4u);
  ASSERT_EQ(a.flagList.size(), 2u) << "missing flags are skipped";
  EXPECT_EQ(a.GetFlag(0)->name, "Flags/English");
  EXPECT_EQ(a.GetFlag(1)->name, "Flags/Deutsch");
  EXPECT_EQ(a.GetFlag(2), nullptr);
  EXPECT_TRUE(log.Contains("Flag not found for locale: Français"));
  EXPECT_TRUE(log.Contains("Locale: Deutsch"));
}

// The spaces around a removed group go with it, so "A (x) B (y)" becomes "AB" and not "A B". A
// name that is nothing but a group becomes empty.
TEST(LanguageAssetNames, RemoveParentheses) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"English (United States)", "English"},
      {"Deutsch (Deutschland)", "Deutsch"},
      {"English", "English"},
      {"A (x) B (y)", "AB"},
      {"(only)", ""},
      {"Chinese (Simplified) (China)", "Chinese"},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageAsset::RemoveParentheses(c.in), c.out) << c.in;
}
