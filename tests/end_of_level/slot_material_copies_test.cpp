#include "end_of_level/slot_material_copies.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"

namespace deckrunner::testing {
namespace {

using engine::Color;
using engine::MaterialPtr;

MaterialPtr Source(const std::string& name, Color colour, float glow) {
  auto m = std::make_shared<engine::Material>(name, "Card");
  m->color = colour;
  m->SetFloat("_Glow", glow);
  return m;
}

class SlotMaterialCopiesTest : public CoreTest {
 protected:
  engine::MeshRenderer& Renderer() {
    return world().CreateObject("Slot").AddComponent<engine::MeshRenderer>();
  }
};

// A slot drawn again shows copies of the new level's materials in the same objects, with nothing
// of the last level or of what the slot set on its copies left over, and the catalogue untouched.
TEST_F(SlotMaterialCopiesTest, DrawingAgainWritesOverTheSlotsOwnCopies) {
  SlotMaterialCopies copies;
  engine::MeshRenderer& renderer = Renderer();
  const MaterialList first = {Source("Level 1 Face", Color::White(), 0.2f), nullptr,
                              Source("Level 1 Frame", Color::Black(), 0)};
  first[2]->SetColor("_Tint", Color::Black());
  copies.Apply(renderer, first);
  ASSERT_EQ(renderer.materials.size(), 3u);
  EXPECT_EQ(renderer.materials[1], nullptr);
  MaterialPtr face = renderer.materials[0];
  const MaterialPtr frame = renderer.materials[2];
  EXPECT_NE(face, first[0]);
  // The slot's own glow on its copy.
  face->SetColor("_OverlayColor", Color::Black());
  const engine::Material* faceObject = face.get();
  face.reset();

  const MaterialList second = {Source("Level 2 Face", Color::Clear(), 0.7f),
                               Source("Level 2 Shine", Color::White(), 1)};
  copies.Apply(renderer, second);
  ASSERT_EQ(renderer.materials.size(), 2u);
  EXPECT_EQ(renderer.materials[0].get(), faceObject);
  engine::Material& drawn = *renderer.materials[0];
  EXPECT_EQ(drawn.name, "Level 2 Face");
  EXPECT_EQ(drawn.color, Color::Clear());
  EXPECT_EQ(drawn.GetFloat("_Glow"), 0.7f);
  EXPECT_FALSE(drawn.HasProperty("_OverlayColor"));
  EXPECT_NE(renderer.materials[1], second[1]);
  EXPECT_EQ(renderer.materials[1]->name, "Level 2 Shine");
  // The catalogue's materials are as they were made.
  EXPECT_FALSE(first[0]->HasProperty("_OverlayColor"));
  EXPECT_EQ(first[0]->GetFloat("_Glow"), 0.2f);
  EXPECT_EQ(second[0]->name, "Level 2 Face");

  // Back to three slots: the third copy, still held here, is not the one shown now.
  copies.Apply(renderer, first);
  EXPECT_NE(renderer.materials[2], frame);
  EXPECT_EQ(frame->name, "Level 1 Frame");
  EXPECT_EQ(renderer.materials[2]->GetColor("_Tint"), Color::Black());
}

TEST_F(SlotMaterialCopiesTest, ACopyHeldElsewhereKeepsWhatItShows) {
  SlotMaterialCopies copies;
  engine::MeshRenderer& renderer = Renderer();
  copies.Apply(renderer, {Source("Level 1", Color::White(), 0)});
  const MaterialPtr kept = renderer.materials[0];
  copies.Apply(renderer, {Source("Level 2", Color::Black(), 1)});
  EXPECT_NE(renderer.materials[0], kept);
  EXPECT_EQ(kept->name, "Level 1");
  EXPECT_EQ(renderer.materials[0]->name, "Level 2");
  // Another slot has copies of its own.
  engine::MeshRenderer& other = Renderer();
  copies.Apply(other, {Source("Level 3", Color::White(), 0)});
  EXPECT_NE(other.materials[0], renderer.materials[0]);
  EXPECT_EQ(renderer.materials[0]->name, "Level 2");
}

}  // namespace
}  // namespace deckrunner::testing
