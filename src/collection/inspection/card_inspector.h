#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "cards/object_template.h"
#include "core/battle_cards.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace deckrunner {

class CollectionDeck;

// The album's two other uses of its slots. In the menu a tap on an owned slot lifts that card out
// of the page; a finger turns it about its upright axis and its foil shine follows the angle
// until it is put back. Before a battle the album becomes the battle card picker: three taps on
// owned levels send copies of those cards flying to three places, and the picks become the
// player's battle cards. One per runner scene, reached through `instance`.
class CardInspector : public engine::Component {
 public:
  static engine::Ref<CardInspector> instance;

  engine::Ref<CollectionDeck> deck;
  bool isInspecting = false;
  engine::Ref<engine::GameObject> inspectCardsButtons;
  engine::Ref<engine::GameObject> inspectedCard;
  engine::Vec3 inspectedCardOriginalPosition;
  // The 3D holder of picked cards and of the dim behind a lifted card.
  engine::Ref<engine::GameObject> battlePickRender;
  engine::Ref<engine::GameObject> inspectDim;
  // The plates where picks land, shown by the picker only.
  engine::Ref<engine::GameObject> pickPlaces;
  engine::Ref<engine::GameObject> pickCardsPromptPanel;
  engine::Ref<engine::GameObject> pickCountLabel;
  ObjectTemplate battlePickedCardTemplate;
  std::vector<engine::Ref<engine::GameObject>> battlePickedCards;
  // Places and turns of picks 0, 1 and 2, in the space of battlePickRender.
  std::vector<engine::Vec3> battlePickedCardsPositions;
  std::vector<engine::Vec3> battlePickedCardsEularAngles;
  engine::Ref<engine::GameObject> battlePickCardsButtons;
  // The finger hint of the first battle, and the slots it points at for each pick.
  engine::Ref<engine::GameObject> battlePickCardsTutorial;
  std::vector<engine::Ref<engine::GameObject>> battlePickTutorialTargets;
  int battlePickCardsCount = 0;
  std::vector<BattleCards> battleCards;
  bool isTouched = false;
  engine::Vec2 touchDrag;
  // Where a lifted card comes to rest, in the page's space.
  engine::Vec3 liftedPosition{0, 0.05f, -2.8f};

  // The picker: over the menu, on the runner card's character, asking for three cards.
  void OpenBattlePickCollectionDeck();
  // A tap on slot `cardNumber`: a pick before a battle, a lift in the menu.
  void InspectCardButton(int cardNumber);
  void CloseInspectingButton();
  void FinishedBattleCardPicking();

  // The lifted card's angle about its upright axis: 180 faces the camera.
  float InspectedAngle() const { return 180 + _spin; }
  bool IsPicking() const { return _picking; }
  void AddDumpFields(nlohmann::json& album) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LiftCard(int slot);
  void PickCard(int slot);
  void TurnInspectedCard();
  void ApplyFoil(engine::MeshRenderer& mesh) const;
  void RefreshPickableSlots();
  int PickableCopies(int slot) const;
  bool CanFillPicks() const;
  void ShowAlbumControls(bool shown);
  engine::Routine FinishPickingSoon();

  float _spin = 0;
  bool _picking = false;
  int _closingListener = 0;
};

}  // namespace deckrunner
