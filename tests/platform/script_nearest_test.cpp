/*
 * Checks the lookups that find what a mistyped word may have meant: the edit distance between two
 * words, the names close enough to a wrong one, and the object paths of a world nearest to a
 * wanted path. Names that resemble nothing are left out, while paths are offered however far off
 * they are.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/script/nearest.h"

namespace engine {
namespace {

TEST(EditDistance, CountsSingleCharacterEdits) {
  EXPECT_EQ(EditDistance("", ""), 0u);
  EXPECT_EQ(EditDistance("", "abc"), 3u);
  EXPECT_EQ(EditDistance("abc", ""), 3u);
  // Three edits: k becomes s, e becomes i, and a g is added.
  EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
  // Swapping two neighbours is not a single edit here; it costs two.
  EXPECT_EQ(EditDistance("wait", "wiat"), 2u);
  EXPECT_EQ(EditDistance("same", "same"), 0u);
}

TEST(NearestNames, OffersOnlyLookalikesClosestFirst) {
  std::vector<std::string> names = {"wait", "wait-real", "touch", "tap"};
  EXPECT_EQ(NearestNames("wiat", names, 1), std::vector<std::string>{"wait"});
  EXPECT_EQ(NearestNames("tapp", names, 1), std::vector<std::string>{"tap"});
  EXPECT_TRUE(NearestNames("screenshot", names, 3).empty());
}

TEST(NearestNames, AHugeInputIsComparedByItsStartOnly) {
  std::vector<std::string> names = {"wait", "wait-real", "touch", "tap"};
  EXPECT_TRUE(NearestNames(std::string(10 << 20, 'w'), names, 1).empty());
  // The name has 304 characters and the input over ten million, yet they match: what follows the
  // compared start must add no distance.
  EXPECT_EQ(NearestNames("wiat" + std::string(10 << 20, 'x'), {"wiat" + std::string(300, 'x')}, 1),
            std::vector<std::string>{"wiat" + std::string(300, 'x')});
}

class NearestPaths : public ::testing::Test {
 protected:
  NearestPaths() {
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& menu = world.CreateObject("MainMenu", &canvas.transform());
    world.CreateObject("PlayButton", &menu.transform());
    world.CreateObject("ShopButton", &menu.transform());
    GameObject& settings = world.CreateObject("Settings", &canvas.transform());
    // Switched off to show that the listing does not depend on the active state.
    settings.SetActive(false);
    world.CreateObject("Camera");
  }
  World world;
};

TEST_F(NearestPaths, ListsEveryObjectParentsFirstActiveOrNot) {
  // A parent's whole subtree comes before its next sibling, so Canvas/Settings follows both
  // buttons.
  EXPECT_EQ(AllObjectPaths(world),
            (std::vector<std::string>{"Canvas", "Canvas/MainMenu", "Canvas/MainMenu/PlayButton",
                                      "Canvas/MainMenu/ShopButton", "Canvas/Settings", "Camera"}));
}

TEST_F(NearestPaths, ClosestThreePathsForAMistypedPath) {
  auto near = NearestObjectPaths(world, "Canvas/MainMenu/PlayButon");
  ASSERT_EQ(near.size(), 3u);
  // PlayButton is one inserted letter away. ShopButton needs that and four replaced letters, five
  // edits in all, still nearer than Canvas/MainMenu at ten.
  EXPECT_EQ(near[0], "Canvas/MainMenu/PlayButton");
  EXPECT_EQ(near[1], "Canvas/MainMenu/ShopButton");
  // Even a path that resembles nothing gets the closest ones there are.
  EXPECT_EQ(NearestObjectPaths(world, "Zzzzzzzzzzzzzzzzzzzzzzzzzzzz", 2).size(), 2u);
}

TEST_F(NearestPaths, AHugePathStillGetsTheClosestPaths) {
  // A mistaken path of a megabyte that starts like a real one.
  const std::string wanted = "Canvas/MainMenu/PlayButon" + std::string(1 << 20, 'n');
  // Together with the fixture's six objects this makes 206 paths to compare with a text of over a
  // million characters, so comparing in full would be very slow.
  for (int i = 0; i < 200; ++i) world.CreateObject("Filler " + std::to_string(i));
  auto near = NearestObjectPaths(world, wanted);
  ASSERT_EQ(near.size(), 3u);
  EXPECT_EQ(near[0], "Canvas/MainMenu/PlayButton");
}

TEST(NearestPathsEmptyWorld, HasNothingToOffer) {
  World world;
  EXPECT_TRUE(NearestObjectPaths(world, "Canvas").empty());
}

}  // namespace
}  // namespace engine
