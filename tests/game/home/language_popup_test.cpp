/*
 * Checks the language popup from its list of cells to the saved choice: a tap switches the game's
 * texts at once, but only confirming writes the language to the user record. The fixture loads the
 * locales and lists the offered languages before it builds the popup, and each test calls OnInit
 * itself to make the cells. The current language is global state, so the fixture sets it back to
 * English for every test. A last test covers a separate list item without the popup.
 */
#include <gtest/gtest.h>

#include "engine/localization/localization.h"
#include "game/home/language/popup_language.h"
#include "tests/game/core/decor_run.h"

using namespace eng;

namespace {

// The language popup over a user record and three offered languages.
struct LanguageTest : ::testing::Test {
  // Comes before run, which is initialised from its path and is destroyed before the directory
  // goes.
  TempDir dir{"language"};
  DecorRun run{dir.path, R"({"CategoryAssets":[]})"};
  ScopedLogCapture log;
  // Shared with the data manager's asset list, so a test can change DataList and have the popup
  // read the change through LoadLanguage.
  std::shared_ptr<LocalizeAsset> languages = std::make_shared<LocalizeAsset>();
  Home::PopupLanguage* popup = nullptr;

  LanguageTest() {
    auto& loc = Localization::Instance();
    loc.LoadLocale("en", R"({"name":"English","keys":{"Play":"Play"}})");
    loc.LoadLocale("vi", R"({"name":"Tiếng Việt","keys":{"Play":"Chơi"}})");
    loc.LoadLocale("ko", R"({"name":"Korean","keys":{"Play":"Play-ko"}})");
    KeyText::SetLanguage("en");
    const auto flag = [](const char* n) { return SpriteLibrary::Instance().Get(n); };
    languages->DataList = {{"en", "English", flag("flag_en")},
                           {"vi", "Tiếng Việt", flag("flag_vi")},
                           {"ko", "Korean", flag("flag_ko")}};
    run.dm->AssetsList.push_back(languages);
    DataManager::Instance();
    popup = Home::PopupLanguage::Build(nullptr);
  }
  // Leaves out hidden cells but keeps the list's order, so while no cell is hidden, index i here
  // is also the language's index in DataList.
  std::vector<LanguageUIItem*> Visible() const {
    std::vector<LanguageUIItem*> out;
    for (auto& c : popup->_languageList)
      if (c && c->gameObject()->activeSelf()) out.push_back(c.get());
    return out;
  }
  // Compares with the exact off colour. A text in some third colour would be neither red nor
  // green, which is why the tapping test checks both.
  static bool IsRed(const LanguageUIItem* c) {
    return c->_txtRegion->color == LanguageUIItem::kOffColor;
  }
  static bool IsGreen(const LanguageUIItem* c) {
    return c->_txtRegion->color == LanguageUIItem::kOnColor;
  }
  DataUser* user() { return DataManager::Instance()->GetData<DataUser>(); }
};

TEST_F(LanguageTest, InitMakesOneUnselectedRedCellPerLanguageAndHidesConfirm) {
  popup->OnInit(nullptr);
  EXPECT_FALSE(popup->_cellItem->gameObject()->activeSelf()) << "the template is hidden";
  ASSERT_EQ(popup->_languageList.size(), 3u);
  auto cells = Visible();
  ASSERT_EQ(cells.size(), 3u);
  for (size_t i = 0; i < cells.size(); ++i) {
    // The template must not serve as a cell itself: it stays hidden, and the cells stand beside it
    // under the same parent.
    EXPECT_NE(cells[i], popup->_cellItem.get());
    EXPECT_EQ(cells[i]->transform()->parent(), popup->_cellItem->transform()->parent());
    EXPECT_EQ(cells[i]->Data()->Language, languages->DataList[i].Language);
    EXPECT_EQ(cells[i]->_txtRegion->text, languages->DataList[i].RegionName);
    EXPECT_EQ(cells[i]->_imgFlag->sprite(), languages->DataList[i].Flag);
    EXPECT_TRUE(IsRed(cells[i]));
    EXPECT_FALSE(cells[i]->Selected);
    EXPECT_FALSE(cells[i]->_goSelected->activeSelf());
  }
  // Nothing is selected yet, so there is nothing to confirm; the first tap brings the button up.
  EXPECT_FALSE(popup->_btnConfirm->gameObject()->activeSelf());
}

TEST_F(LanguageTest, TappingSwitchesTheTextsAndMovesTheSelection) {
  popup->OnInit(nullptr);
  auto cells = Visible();
  cells[1]->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(KeyText::Localize("Play"), "Chơi");
  EXPECT_TRUE(popup->_btnConfirm->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("===dev log current language = vi"));
  cells[2]->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(KeyText::CurrentLanguage(), "ko");
  // Cell 1 was selected by the first tap, so this also proves that the second tap cleared it: only
  // index 2 may carry the mark and the green text.
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->Selected, i == 2);
    EXPECT_EQ(cells[i]->_goSelected->activeSelf(), i == 2);
    EXPECT_EQ(IsGreen(cells[i]), i == 2);
    EXPECT_EQ(IsRed(cells[i]), i != 2);
  }
  EXPECT_TRUE(popup->_btnConfirm->gameObject()->activeSelf());
}

TEST_F(LanguageTest, ConfirmStoresTheTappedLanguageAndSaves) {
  popup->OnInit(nullptr);
  popup->OnShow();
  // Index 1 is the "vi" entry, the value expected in the record below.
  Visible()[1]->GetComponent<Button>()->onClick.Invoke();
  popup->_btnConfirm->onClick.Invoke();
  EXPECT_EQ(popup->CanvasGroup->alpha, 0) << "hidden";
  EXPECT_EQ(user()->DataSave().CurrentLanguage, "vi");
  EXPECT_TRUE(user()->HasSelectedLanguage());
  // What was saved is what a new run reads.
  auto stored = DataManager::Instance()->LoadData<DataSaveUser>(user()->GetName());
  // A separate copy read from storage under the record's name, so a choice held only in memory
  // would fail here.
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->CurrentLanguage, "vi");
  EXPECT_TRUE(stored->IsSelectedLanguage);
}

TEST_F(LanguageTest, ConfirmWithoutSelectionOnlyHides) {
  popup->OnInit(nullptr);
  popup->OnShow();
  // Compared with its own earlier value, so the test does not depend on which language a new
  // record starts with.
  const std::string before = user()->DataSave().CurrentLanguage;
  // Called directly, because the confirm button is hidden as long as no language is tapped.
  popup->OnButtonNextClicked();
  EXPECT_EQ(popup->CanvasGroup->alpha, 0);
  EXPECT_EQ(user()->DataSave().CurrentLanguage, before);
  EXPECT_FALSE(user()->HasSelectedLanguage());
}

TEST_F(LanguageTest, ShorterListHidesSurplusCellsAndEmptyListShowsNone) {
  popup->OnInit(nullptr);
  languages->DataList.pop_back();
  popup->LoadLanguage();
  // The surplus cell is hidden and not removed: two languages are left, yet the list still holds
  // three cells.
  EXPECT_EQ(popup->_languageList.size(), 3u);
  EXPECT_EQ(Visible().size(), 2u);
  // With no languages at all, the cells are still there but none is visible.
  languages->DataList.clear();
  popup->LoadLanguage();
  EXPECT_TRUE(Visible().empty());
}

TEST(LanguageItemTest, InitSetsTheLookAndReportsItsCell) {
  // Declared first, so that it exists before the objects below are made.
  Engine engine;
  auto* item = GameObject::Create("Item")->AddComponent<LanguageItem>();
  // Every part is wired by hand before Init, which sets the title, the mark and the box sprite on
  // them.
  item->_button = item->gameObject()->AddComponent<Button>();
  item->_boxImage = GameObject::Create("Box")->AddComponent<Image>();
  item->_icon = GameObject::Create("Icon")->AddComponent<Image>();
  item->_titleText = GameObject::Create("Title")->AddComponent<Text>();
  item->_selectedIcon = GameObject::Create("Mark");
  item->_selectedBoxSprite = SpriteLibrary::Instance().Get("box_on");
  item->_unselectedBoxSprite = SpriteLibrary::Instance().Get("box_off");
  // Written by the callback through a reference, so it has to live until the click at the end.
  LanguageItem* reported = nullptr;
  item->Init("English", SpriteLibrary::Instance().Get("flag"), true,
             [&](LanguageItem* c) { reported = c; });
  EXPECT_EQ(item->_titleText->text, "English");
  EXPECT_TRUE(item->_selectedIcon->activeSelf());
  EXPECT_EQ(item->_boxImage->sprite(), item->_selectedBoxSprite);
  // Swaps the look back, which shows that the sprite follows the flag and is not fixed by Init.
  item->SetSelected(false);
  EXPECT_FALSE(item->_isSelected);
  EXPECT_EQ(item->_boxImage->sprite(), item->_unselectedBoxSprite);
  item->_button->onClick.Invoke();
  EXPECT_EQ(reported, item);
}

}  // namespace
