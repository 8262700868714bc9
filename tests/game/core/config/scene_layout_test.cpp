/*
 * Loads the scene layout from its file and from small JSON texts, and checks the values read and
 * the errors logged. A table pairs each text with the expected layout, and a key with a bad value
 * falls back to its own default without affecting the others.
 */
#include <gtest/gtest.h>

#include "game/core/config/scene_layout.h"
#include "engine/core/log.h"

using Games::HomeScreenKind;
using Games::JobKind;
using Games::SceneLayout;

TEST(SceneLayout, ShippedFileHoldsTheDefaults) {
  SceneLayout layout = SceneLayout::LoadFile();
  EXPECT_EQ(layout.start, SceneNames::Home);
  EXPECT_EQ(layout.homeScreen, HomeScreenKind::Hub);
  EXPECT_EQ(layout.job, JobKind::Toppings);
}

TEST(SceneLayout, ReadsEachKeyAndKeepsTheDefaultOfABadOne) {
  struct Case {
    const char* text;
    SceneNames start;
    HomeScreenKind home;
    JobKind job;
    const char* logged;  // part of the one error line, or "" for none
  };
  // In the third case the unknown home screen falls back to Hub while the valid job in the same
  // text is still read as Quiz.
  const Case cases[] = {
      {R"({"start":"BubbleTeaGame","homeScreen":"older","job":"quiz"})", SceneNames::BubbleTeaGame,
       HomeScreenKind::Older, JobKind::Quiz, ""},
      {R"({})", SceneNames::Home, HomeScreenKind::Hub, JobKind::Toppings, ""},
      {R"({"homeScreen":"classic","job":"quiz"})", SceneNames::Home, HomeScreenKind::Hub,
       JobKind::Quiz, "homeScreen is \"classic\"; expected 'hub' or 'older'"},
      {R"({"job":3})", SceneNames::Home, HomeScreenKind::Hub, JobKind::Toppings,
       "job is 3; expected 'toppings' or 'quiz'"},
      {R"({"start":"Jelly"})", SceneNames::Home, HomeScreenKind::Hub, JobKind::Toppings,
       "start is \"Jelly\"; expected 'Home' or 'BubbleTeaGame'"},
      {R"([1,2)", SceneNames::Home, HomeScreenKind::Hub, JobKind::Toppings,
       "is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Created anew for each case, so lines logged by an earlier one don't count.
    eng::ScopedLogCapture log;
    SceneLayout layout = SceneLayout::LoadJson(c.text, "layout.json");
    EXPECT_EQ(layout.start, c.start);
    EXPECT_EQ(layout.homeScreen, c.home);
    EXPECT_EQ(layout.job, c.job);
    // An empty string starts with its terminator, so this is false for cases that must log
    // nothing.
    if (*c.logged)
      EXPECT_TRUE(log.Contains(c.logged));
    else
      EXPECT_TRUE(log.sink().entries().empty());
    EXPECT_LE(log.sink().entries().size(), 1u);
  }
}
