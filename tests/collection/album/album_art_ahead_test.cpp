#include "collection/album/album_art_ahead.h"

#include <gtest/gtest.h>

#include <chrono>

namespace deckrunner {
namespace {

// A level whose two slots show pictures painted on first read; the second slot also carries an
// overlay picture.
struct PaintedLevel {
  CardLevelData level;
  std::vector<engine::TexturePtr> pictures;
  int paints = 0;

  PaintedLevel() {
    for (int i = 0; i < 3; ++i)
      pictures.push_back(engine::Texture::Deferred("Picture", 8, 8, [this](engine::Texture& t) {
        ++paints;
        t.pixels[3] = 255;
      }));
    auto first = std::make_shared<engine::Material>("First");
    first->mainTexture = pictures[0];
    auto second = std::make_shared<engine::Material>("Second");
    second->mainTexture = pictures[1];
    second->SetTexture("_OverlayTex", pictures[2]);
    level.levelMaterials = {first, nullptr, second};
  }
};

TEST(AlbumArtAhead, PaintsQueuedPicturesOnceWithinItsBudget) {
  PaintedLevel a;
  AlbumArtAhead ahead;
  ahead.Queue(a.level);
  ahead.Paint(std::chrono::nanoseconds(0));
  EXPECT_EQ(a.paints, 0) << "no budget, no painting";
  EXPECT_FALSE(ahead.idle());
  ahead.Paint(std::chrono::seconds(1));
  EXPECT_EQ(a.paints, 3);
  EXPECT_TRUE(ahead.idle());
  // The renderer took its copies and dropped the pixels: queuing the page again paints nothing.
  for (const auto& picture : a.pictures) picture->pixels.Release();
  ahead.Queue(a.level);
  ahead.Paint(std::chrono::seconds(1));
  EXPECT_EQ(a.paints, 3);
}

TEST(AlbumArtAhead, LeavesShownPicturesAndClearedQueuesAlone) {
  PaintedLevel shown, dropped;
  AlbumArtAhead ahead;
  ahead.Shown(shown.level);
  ahead.Queue(shown.level);
  ahead.Queue(dropped.level);
  ahead.Clear();
  ahead.Paint(std::chrono::seconds(1));
  EXPECT_EQ(shown.paints + dropped.paints, 0);
  // A picture queued again after a clear is still painted.
  ahead.Queue(dropped.level);
  ahead.Paint(std::chrono::seconds(1));
  EXPECT_EQ(dropped.paints, 3);
}

}  // namespace
}  // namespace deckrunner
