#pragma once

#include <memory>
#include <vector>

#include "cards/card_catalogue.h"
#include "core/save_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace deckrunner {

// Holds the card catalogue while the app runs and keeps the player's card records in step with
// it: a record for every catalogue card on a first launch, the start-up repair of an older save,
// and the first card of a new player. It survives scene loads; a later copy destroys itself.
//
// After start-up, for every card type: the saved list holds exactly one record per catalogue card,
// record p belonging to card p; each record's per-level arrays are at least as long as the card's
// levels; an owned level counts at least one copy; the list of owned copies is sorted by card id.
class CardsManager : public engine::Component {
 public:
  using NoPokemonReplace = deckrunner::NoPokemonReplace;
  using CardMaterialData = deckrunner::CardMaterialData;

  static engine::Ref<CardsManager> instance;

  explicit CardsManager(std::shared_ptr<const CardCatalogue> catalogue);

  // The catalogue: entry t is the list of card type t (Basketball, Beast, Monster, Linear).
  std::vector<CardDatasType> androidCardsDataList;
  // Set once the first card of a new player has been given.
  bool canPickCard = false;
  std::vector<NoPokemonReplace> noPokemonReplacement;
  // Default colour frames per evolution level.
  std::vector<CardMaterialData> cardMaterialDataPerLevel;
  engine::MaterialPtr wholeCardColorMaterial;
  std::vector<engine::Color> wholeCardColors;

  // The shared card art: card back, colour glows, meshes and simplified looks.
  const CardLookKit& looks() const { return catalogue_->looks; }
  // The card at a place in the catalogue, or nullptr.
  CardDataPtr CardAt(int cardType, int cardId) const;

  // For a player without a save: creates every card record, then writes the save.
  void CreateNewSaveForCards();
  // Repairs and extends the card records once the save is loaded; does not write the save.
  engine::Routine LoadCards();
  // Gives a new player the first card, writes the save and reads it again.
  engine::Routine SetFirstCards();
  // With special creatures removed, puts each substitution pair's replacement in place of its
  // original in the catalogue (saved records keep their places).
  void ReplacePokemons();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RepairRecords();
  void GiveFirstCard();

  std::shared_ptr<const CardCatalogue> catalogue_;
};

// A fresh record for a catalogue card, as a new player gets it; a pre-unlocked card owns level 0.
CardVariables NewCardRecord(const CardData& card);

}  // namespace deckrunner
