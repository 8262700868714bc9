/*
 * Tests the live show's viewer counter and the reader of its content file. The counter runs on
 * stepped engine time with a fixed random seed. The reader gets broken JSON and has to return null
 * with a single error that names both the file and the field.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/random.h"
#include "engine/ui/graphic.h"
#include "game/live/livestream/live_asset.h"
#include "game/live/livestream/livestream_panel.h"

namespace {

struct WidgetRun : ::testing::Test {
  eng::Engine engine;
  eng::ScopedLogCapture log;
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Step(1.0 / 60);
  }
};

// The count starts in [5000, 22000), drifts every 1 to 2 s by -500..499 and counts up to each
// new value from the last one; in a long show it may go below zero.
TEST_F(WidgetRun, ViewerCountDriftsAndCountsUpFromTheLastValue) {
  eng::GameObject* go = eng::GameObject::Create("Viewers");
  auto* panel = go->AddComponent<Livestream::LivestreamPanel>();
  panel->_txtViewCount =
      eng::GameObject::Create("Count", go->transform())->AddComponent<eng::Text>();
  engine.Step(1.0 / 60);
  // Seeded right before OnShow, so the start value and the drifts come from a fixed sequence.
  eng::Random::SetSeed(7);
  panel->OnShow();
  int start = panel->CurrentView();
  EXPECT_GE(start, 5000);
  EXPECT_LT(start, 22000);
  EXPECT_EQ(panel->_txtViewCount->text, std::to_string(start));
  Seconds(0.9);
  EXPECT_EQ(panel->CurrentView(), start) << "no change in the first second";
  // 54 frames and 72 more make 2.1 s, past the longest wait of 2 s, so at least one drift is due.
  Seconds(1.2);
  EXPECT_NE(panel->CurrentView(), start);
  EXPECT_LT(std::abs(panel->CurrentView() - start), 500);

  // From 10, a few drifts can take the count below zero; the loop ends there or after 40 updates.
  panel->_currentView = 10;
  for (int i = 0; i < 40 && panel->CurrentView() >= 0; ++i) panel->OnUpdateView();
  Seconds(1.1);
  EXPECT_EQ(panel->_txtViewCount->text, std::to_string(panel->CurrentView()));
  panel->OnHide();
  int stopped = panel->CurrentView();
  // Longer than the longest wait, so a drift still running after OnHide would show.
  Seconds(3);
  EXPECT_EQ(panel->CurrentView(), stopped);
}

TEST_F(WidgetRun, BrokenLiveFileIsRefusedNamingTheField) {
  EXPECT_NE(Livestream::LiveAsset::LoadFile(), nullptr) << "the shipped file reads";
  struct Case {
    const char* text;
    const char* field;
  };
  // Each case breaks one rule: text for a number, an empty list, a zero at index 1, and text that
  // is no JSON, where only the file can be named.
  for (const Case& c : {Case{R"({"LiveAsset":{"DonateAvatars":["a"],
                                  "GiftReward":"many","MultiplierCells":[2]}})",
                             "LiveAsset.GiftReward"},
                        Case{R"({"LiveAsset":{"DonateAvatars":[],
                                  "GiftReward":5,"MultiplierCells":[2]}})",
                             "LiveAsset.DonateAvatars"},
                        Case{R"({"LiveAsset":{"DonateAvatars":["a"],
                                  "GiftReward":5,"MultiplierCells":[2,0]}})",
                             "LiveAsset.MultiplierCells[1]"},
                        Case{"not json", "live.json"}}) {
    SCOPED_TRACE(c.field);
    log.sink().Clear();
    EXPECT_EQ(Livestream::LiveAsset::LoadJson(c.text, "live.json"), nullptr);
    ASSERT_EQ(log.sink().Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("live.json"));
    EXPECT_TRUE(log.Contains(c.field));
  }
}

}  // namespace
