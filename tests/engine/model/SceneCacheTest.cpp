#include "platform/engine/model/SceneCache.h"

#include "platform/engine/model/Interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

class SceneCacheTest : public ::testing::Test {
protected:
  void run(const std::string& request) {
    std::vector<std::string> results;
    interpreter.run(request, results);
    ASSERT_EQ(results, std::vector<std::string>{});
  }
  const Scene& scene() { return cache.scene(picture, {}); }
  // A chain of links deeper than a scene follows.
  static std::string deepChain() {
    std::string chain = "root link s0;";
    for (int i = 0; i < 40; ++i)
      chain += "s" + std::to_string(i) + " link s" + std::to_string(i + 1) + ";";
    return chain;
  }

  Picture picture;
  Interpreter interpreter{picture};
  SceneCache cache;
};

} // namespace

// Paints between two changes share one build: a change the cache was not told of is not seen,
// one it was told of is.
TEST_F(SceneCacheTest, BuildsAgainOnlyAfterThePictureChanged) {
  run("root link a; a circle 2");
  EXPECT_FALSE(cache.isCurrent());
  const Scene& first = scene();
  EXPECT_TRUE(cache.isCurrent());
  EXPECT_EQ(first.nodes().size(), 2u);
  run("root +link b; b circle 1");
  EXPECT_EQ(&scene(), &first);
  EXPECT_EQ(scene().nodes().size(), 2u) << "built again although no change was told";
  cache.stale();
  EXPECT_FALSE(cache.isCurrent());
  EXPECT_EQ(scene().nodes().size(), 3u);
}

// A part dragged in a current scene is placed again where the picture now has it, and the
// scene stays current.
TEST_F(SceneCacheTest, APartMovedInPlaceIsWhereThePictureHasIt) {
  run("root link a; a circle 2");
  const int node = scene().nodeOf("a");
  ASSERT_GE(node, 0);
  run("a pos 5j7");
  cache.placeAgain(*picture.find("a"));
  EXPECT_TRUE(cache.isCurrent());
  const Vec2 moved = scene().nodes()[static_cast<size_t>(node)].toRoot.apply({0, 0});
  EXPECT_DOUBLE_EQ(moved.x, 5);
  EXPECT_DOUBLE_EQ(moved.y, 7);
}

// The notice of a cut scene is handed out once however often the same cut is built, and again
// after a scene without one.
TEST_F(SceneCacheTest, ACutSceneIsToldOnce) {
  run(deepChain());
  (void)scene();
  const std::string notice = cache.takeNotice();
  EXPECT_NE(notice.find("deeper than 32"), std::string::npos) << notice;
  EXPECT_EQ(cache.takeNotice(), "") << "taken twice";
  cache.stale();
  (void)scene();
  EXPECT_EQ(cache.takeNotice(), "") << "the same cut told again";
  picture.clear();
  run("root link a; a circle 2");
  cache.stale();
  (void)scene();
  EXPECT_EQ(cache.takeNotice(), "");
  picture.clear();
  run(deepChain());
  cache.stale();
  (void)scene();
  EXPECT_EQ(cache.takeNotice(), notice);
}
