/*
 * Lifts a card out of the album, turns it with a simulated drag and puts it back, stepping the
 * world so that movement and input take effect. SetUp builds the deck and its inspector together,
 * since the inspector works on the deck's own card slots. The tests call the button handlers
 * directly, then read slot positions, the inspected angle and the material values on the card's
 * renderer.
 */
#include "collection/inspection/card_inspector.h"

#include <gtest/gtest.h>

#include <memory>

#include "cards/cards_fixture.h"
#include "cards/looks/card_models.h"
#include "collection/album/collection_deck.h"
#include "collection/album/collection_deck_template.h"
#include "collection/inspection/battle_pick_rules.h"
#include "collection/inspection/card_inspector_template.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace deckrunner::testing {
namespace {

// The album and its inspector on the small catalogue, showing the first Beast, whose first level
// is owned; its levels get materials so that the lifted card can show its foil.
class CardInspectorTest : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    Launch();
    GameManager::instance->linear_progression = false;
    // The materials are added before the deck is spawned and the character is shown, so they are
    // there when the slots are filled. Eight per list covers layers 1 and 2, which the foil checks
    // read.
    for (CardLevelData& level : cards().CardAt(1, 0)->cardLevelData)
      for (int slot = 0; slot < 8; ++slot) {
        level.levelMaterials.push_back(std::make_shared<engine::Material>("Layer"));
        level.lockedLevelMaterials.push_back(std::make_shared<engine::Material>("Locked"));
      }
    const CollectionDeckParts parts = SpawnCollectionDeck(world());
    inspector = &SpawnCardInspector(world(), parts);
    deck = parts.deck.get();
    Step();
    deck->pageTypeId = 1;
    deck->SetPageCharacter(cards().CardAt(1, 0));
    deck->ShowCanvas(true);
    // Inspection is enabled by hand so that the tests can lift a card straight away.
    deck->canInspect = true;
  }

  engine::GameObject& Slot(int i) { return *deck->characterCards[static_cast<std::size_t>(i)]; }
  // Reads the material from the renderer of the slot's child named "Slot Card", so the test sees
  // what is drawn and not the lists in the catalogue. Layer 1 carries the background blend and
  // layer 2 the sheen.
  engine::Material& Foil(int i, int layer) {
    engine::Transform* model = Slot(i).transform().Find("Slot Card");
    return *card_models::RendererOf(model->gameObject())
                ->materials[static_cast<std::size_t>(layer)];
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
  }

  CollectionDeck* deck = nullptr;
  CardInspector* inspector = nullptr;
};

TEST_F(CardInspectorTest, AnOwnedCardIsLiftedTurnedWithItsFoilAndPutBack) {
  inspector->InspectCardButton(1);
  EXPECT_FALSE(inspector->isInspecting) << "level 1 is not owned";

  // The resting position is kept before the lift, as the later checks need it to tell that the
  // card came back to its own place.
  const engine::Vec3 rest = Slot(0).transform().localPosition();
  inspector->InspectCardButton(0);
  ASSERT_TRUE(inspector->isInspecting);
  // The card moves over several frames; 40 are enough for it to arrive within 0.001 of the lifted
  // depth.
  Frames(40);
  EXPECT_NEAR(Slot(0).transform().localPosition().z, inspector->liftedPosition.z, 1e-3f);
  inspector->InspectCardButton(3);
  EXPECT_EQ(inspector->inspectedCard.get(), &Slot(0)) << "a second tap does nothing";

  auto& input = world().Module<engine::Input>();
  const auto& screen = world().Module<engine::Screen>();
  const engine::Vec2 middle{screen.width() * 0.5f, screen.height() * 0.5f};
  // The press gets a step of its own before the pointer moves, and each of the five moves gets one
  // too, so the drag is spread over frames: 20 pixels to the left each time, 100 in all.
  input.PointerDown(0, middle);
  Step();
  for (int i = 1; i <= 5; ++i) {
    input.PointerMove(0, {middle.x - 20.0f * static_cast<float>(i), middle.y});
    Step();
  }
  const float angle = inspector->InspectedAngle();
  EXPECT_GT(std::abs(angle - 180), 1) << "the drag turned the card";
  // The expected foil is computed from the angle the card really reached, so the test does not
  // depend on how many degrees a pixel of drag is worth. The values are read before the pointer is
  // released, while the angle is still the one measured.
  const inspection::FoilShading foil = inspection::FoilFor(angle);
  EXPECT_FLOAT_EQ(Foil(0, 1).GetFloat("_OverlayBlend"), foil.overlayBlendBackground);
  EXPECT_FLOAT_EQ(Foil(0, 2).GetFloat("_OverlayBlend"), foil.overlayBlendSheen);
  EXPECT_FLOAT_EQ(Foil(0, 1).GetFloat("_ShineLocation"), foil.shineLocation);
  input.PointerUp(0, middle);
  Step();

  inspector->CloseInspectingButton();
  // The flag drops at once, but the card needs further frames to travel back, so its position is
  // checked only after them.
  EXPECT_FALSE(inspector->isInspecting);
  Frames(40);
  EXPECT_NEAR(Slot(0).transform().localPosition().z, rest.z, 1e-3f);
  EXPECT_NEAR(Slot(0).transform().localPosition().x, rest.x, 1e-3f);
}

// Closing the album while a card is lifted must end the inspection too, without a call to
// CloseInspectingButton. Both flags are checked right after the call, with no step in between.
TEST_F(CardInspectorTest, ClosingTheAlbumPutsTheCardBack) {
  inspector->InspectCardButton(0);
  ASSERT_TRUE(inspector->isInspecting);
  deck->CloseCollectionButton();
  EXPECT_FALSE(inspector->isInspecting);
  EXPECT_FALSE(deck->isOpen);
}

}  // namespace
}  // namespace deckrunner::testing
