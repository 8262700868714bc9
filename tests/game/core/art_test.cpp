#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "engine/platform/asset_dir.h"
#include "engine/render/sprite.h"

namespace {

// The figures the scenes show: each pose of each skin is drawn, so none shows a label.
const char* const kDrawnSkeletons[] = {"character",    "pet",  "jelly_bottle", "sauce_bottle",
                                       "job_customer", "hand", "pizza",        "home_icons"};

// The places a live show goes to: every picture of them, whichever step of a meal or an order
// shows it, is drawn or carries no label, except the words the screen means to show.
const char* const kPlaces[] = {"market/", "restaurant/", "job/", "dalgona/", "live/", "avatar/"};
const std::set<std::string, std::less<>> kSignWords = {"FREE SNACK", "Perfect!", "Great!",
                                                       "Well done!"};

}  // namespace

TEST(Art, ThePicturesOfThePlacesNameNoAsset) {
  eng::SpriteLibrary library;
  ASSERT_TRUE(library.LoadFile((eng::AssetDir() / "sprites.json").string()));
  int places = 0;
  for (const std::string& name : library.Names()) {
    if (std::none_of(std::begin(kPlaces), std::end(kPlaces),
                     [&](const char* place) { return name.starts_with(place); }))
      continue;
    ++places;
    const eng::Sprite* sprite = library.Get(name);
    if (sprite->art().empty() && !sprite->label.empty()) {
      EXPECT_TRUE(kSignWords.contains(sprite->label)) << name << " shows '" << sprite->label << "'";
    }
  }
  EXPECT_GT(places, 200);
}

TEST(Art, EveryDrawingOfTheSpritesRenders) {
  eng::ScopedLogCapture log;
  eng::SpriteLibrary library;
  ASSERT_TRUE(library.LoadFile((eng::AssetDir() / "sprites.json").string()));
  int drawn = 0;
  for (const std::string& name : library.Names()) {
    const eng::Sprite* sprite = library.Get(name);
    if (sprite->art().empty()) continue;
    ++drawn;
    EXPECT_TRUE(sprite->Picture()) << name << ": " << sprite->art();
  }
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 0);
}

TEST(Art, EveryPoseOfTheSceneFiguresIsDrawnUnlabelled) {
  eng::ScopedLogCapture log;
  for (const char* name : kDrawnSkeletons) {
    const eng::SkeletonData& data = eng::SkeletonLibrary::Instance().Get(name);
    ASSERT_FALSE(data.empty()) << name;
    for (const std::string& skin : data.skins)
      for (const eng::SkeletonAnimationData& animation : data.animations) {
        const std::string& art = data.ArtFor(animation.name, {skin});
        SCOPED_TRACE(std::string(name) + " " + animation.name + " " + skin);
        ASSERT_FALSE(art.empty());
        eng::Sprite body;
        body.size = data.size;
        body.SetArt(art);
        EXPECT_TRUE(body.Picture()) << art;
      }
  }
  EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 0);
}

TEST(Art, TheStreamersMouthIsNamedWhereTheLiveShowBites) {
  const eng::SkeletonData& data = eng::SkeletonLibrary::Instance().Get("character");
  // The live show stands the streamer's feet 2.7 below the point the foods are brought to.
  EXPECT_EQ(data.Point("mouth", {}), (eng::Vector2{0, 2.7f}));
}
