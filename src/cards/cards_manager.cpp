/*
 * Keeps one manager alive across scenes and brings the player's saved card records into line with
 * the catalogue. Awake settles which copy is the instance, swaps catalogue cards and fills the
 * game hooks; Start then launches two routines that both wait for the loaded save. One repairs
 * records and owned copies in memory, the other gives a new player the starting card and writes
 * the save. Records and catalogue cards are matched by their position in the lists, so the order
 * of both matters.
 */
#include "cards/cards_manager.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace deckrunner {

engine::Ref<CardsManager> CardsManager::instance;

namespace {

void SortById(std::vector<CardVariables>& records) {
  std::stable_sort(
      records.begin(), records.end(),
      [](const CardVariables& a, const CardVariables& b) { return a.cardId < b.cardId; });
}

// The stable sort leaves copies of the same card in the order they were added.
void SortById(std::vector<UnlockedCards>& copies) {
  std::stable_sort(
      copies.begin(), copies.end(),
      [](const UnlockedCards& a, const UnlockedCards& b) { return a.cardId < b.cardId; });
}

// Grows an array to `length` with `fill`, never shortening it.
template <class T, class V>
void Extend(std::vector<T>& values, std::size_t length, V fill) {
  // A saved array longer than the card's present levels keeps its extra entries, so no progress is
  // cut off.
  if (values.size() < length) values.resize(length, fill);
}

// The most owned-copy entries the start-up repair adds for one card level.
constexpr int kMostRepairedCopies = 1000;

// An empty hook counts as ready; otherwise the wait in SetFirstCards would never end when nothing
// fills it.
bool VarfoldReady() {
  const auto& ready = Hooks().varfoldInitialized;
  return !ready || ready();
}

// The starting card's record is marked when it is given, and the mark is saved with it.
bool FirstCardGiven() {
  for (int t = 0; t < kCardTypeCount; ++t)
    for (const CardVariables& record : VariablesExtensions::SavedCardTypeList(t))
      if (record.isFirstCard) return true;
  return false;
}

}  // namespace

// The per-level arrays get one entry per catalogue level. The matching owned-copy entry is not
// made here: callers add it themselves when the card is pre-unlocked.
CardVariables NewCardRecord(const CardData& card) {
  const std::size_t levels = card.cardLevelData.size();
  CardVariables record;
  record.cardLevel = 0;
  record.resellLevel = 1;
  record.resellPrice = 25;
  record.valueLevel = 10;
  record.valuePrice = 25;
  record.cardName = card.cardInformation.cardName;
  record.cardId = card.cardInformation.ID;
  record.cardsUnlocked.assign(levels, false);
  record.cardAmount.assign(levels, 0);
  record.cardColor.assign(levels, 0);
  // A card without levels has empty arrays, so there is no entry 0 to mark.
  if (card.cardInformation.isCardPreUnlocked && levels > 0) {
    record.cardsUnlocked[0] = true;
    record.cardAmount[0] = 1;
  }
  return record;
}

CardsManager::CardsManager(std::shared_ptr<const CardCatalogue> catalogue)
    : catalogue_(std::move(catalogue)) {
  // looks() dereferences the catalogue, so a null one is replaced by an empty one.
  if (!catalogue_) catalogue_ = std::make_shared<CardCatalogue>();
  // The lists are copied because ReplacePokemons changes them, while the shared catalogue is
  // const.
  androidCardsDataList = catalogue_->androidCardsDataList;
  noPokemonReplacement = catalogue_->noPokemonReplacement;
  cardMaterialDataPerLevel = catalogue_->cardMaterialDataPerLevel;
  wholeCardColorMaterial = catalogue_->wholeCardColorMaterial;
  wholeCardColors = catalogue_->wholeCardColors;
}

// Both arguments are positions in the lists; the card's own ID field is not consulted.
CardDataPtr CardsManager::CardAt(int cardType, int cardId) const {
  if (cardType < 0 || cardType >= static_cast<int>(androidCardsDataList.size())) return nullptr;
  const auto& cards = androidCardsDataList[static_cast<std::size_t>(cardType)].cardsData;
  if (cardId < 0 || cardId >= static_cast<int>(cards.size())) return nullptr;
  return cards[static_cast<std::size_t>(cardId)];
}

void CardsManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    // Leaving before the hooks are set keeps those of the first manager in place.
    return;
  }
  instance = engine::Ref<CardsManager>(*this);
  ReplacePokemons();
  // The hook holds a Ref and checks it at each call, as it may be called when the component is
  // gone.
  engine::Ref<CardsManager> self(*this);
  GameHooks& hooks = Hooks();
  hooks.createNewSaveForCards = [self] {
    if (CardsManager* cards = self.get()) cards->CreateNewSaveForCards();
  };
  hooks.unlockedCardsOfGameCardType = [] {
    const auto& card = card_context::Game().gameCardData;
    return card ? static_cast<int>(VariablesExtensions::GetUnlockedCardType(*card).size()) : 0;
  };
}

void CardsManager::Start() {
  // A duplicate that Awake has marked for destruction must not start a second repair or give a
  // second card.
  if (instance.get() != this) return;
  StartRoutine(LoadCards());
  StartRoutine(SetFirstCards());
}

void CardsManager::OnDestroy() {
  // A duplicate being destroyed must not clear the instance and hooks that belong to the surviving
  // manager.
  if (instance.get() != this) return;
  instance.reset();
  Hooks().createNewSaveForCards = nullptr;
  Hooks().unlockedCardsOfGameCardType = nullptr;
}

// Cards are matched by pointer, not by ID or name. The break after a match stops chains: with
// pairs A to B and B to C, a slot holding A ends as B.
void CardsManager::ReplacePokemons() {
  if (!card_context::Game().special_creatures_removed) return;
  for (CardDatasType& list : androidCardsDataList)
    for (CardDataPtr& card : list.cardsData)
      for (const NoPokemonReplace& pair : noPokemonReplacement)
        if (pair.original && pair.original == card) {
          card = pair.replacement;
          break;
        }
}

// Fills each type's list from its current length: with 3 records and 5 cards, records 3 and 4 are
// added. Without an active save nothing happens.
void CardsManager::CreateNewSaveForCards() {
  SaveData* save = card_context::ActiveSave();
  if (!save) return;
  for (std::size_t t = 0; t < androidCardsDataList.size(); ++t) {
    auto& records = VariablesExtensions::SavedCardTypeList(static_cast<int>(t));
    auto& copies = VariablesExtensions::UnlockedCardType(static_cast<int>(t));
    const auto& cards = androidCardsDataList[t].cardsData;
    // Only missing records are created: a list that already holds some keeps them as they are.
    for (std::size_t p = records.size(); p < cards.size(); ++p) {
      records.push_back(NewCardRecord(*cards[p]));
      if (cards[p]->cardInformation.isCardPreUnlocked)
        copies.push_back({static_cast<int>(t), cards[p]->cardInformation.ID, 0});
    }
    SortById(records);
  }
  card_context::WriteSave();
}

engine::Routine CardsManager::LoadCards() {
  co_await engine::WaitUntil{[] {
    SaveManager* save = SaveManager::instance.get();
    return save && save->hasLoaded;
  }};
  RepairRecords();
}

// Walks each type's cards by position, adding or extending record p for card p, then evens out
// counts and owned-copy entries. It only adds entries; surplus ones stay.
void CardsManager::RepairRecords() {
  for (std::size_t t = 0; t < androidCardsDataList.size(); ++t) {
    const int type = static_cast<int>(t);
    auto& records = VariablesExtensions::SavedCardTypeList(type);
    auto& copies = VariablesExtensions::UnlockedCardType(type);
    const auto& cards = androidCardsDataList[t].cardsData;
    // Owned-copy entries per card and level, to tell which owned levels have none.
    std::map<std::pair<int, int>, int> entries;
    for (const UnlockedCards& copy : copies) ++entries[{copy.cardId, copy.cardLevel}];
    for (std::size_t p = 0; p < cards.size(); ++p) {
      const CardData& card = *cards[p];
      const std::size_t levels = card.cardLevelData.size();
      // One push is enough, since earlier passes have already brought the list up to p records.
      if (records.size() <= p) {
        records.push_back(NewCardRecord(card));
        if (card.cardInformation.isCardPreUnlocked) {
          copies.push_back({type, card.cardInformation.ID, 0});
          // Counted at once, so that the loop below does not add a second entry for the same copy.
          ++entries[{card.cardInformation.ID, 0}];
        }
      }
      // Taken after the push above, which may move the records in memory.
      CardVariables& record = records[p];
      record.cardName = card.cardInformation.cardName;
      record.cardId = card.cardInformation.ID;
      Extend(record.cardAmount, levels, 0);
      Extend(record.cardColor, levels, 0);
      Extend(record.cardsUnlocked, levels, false);
      if (card.cardInformation.isCardPreUnlocked) record.cardsUnlocked[0] = true;
      // Runs over the saved length, which can exceed the card's levels when the save knows more of
      // them.
      for (std::size_t i = 0; i < record.cardsUnlocked.size(); ++i) {
        if (!record.cardsUnlocked[i]) continue;
        const int level = static_cast<int>(i);
        // Extend only reached the card's level count. With 5 levels, 7 saved unlock flags and 5
        // amounts, an owned level 5 needs a sixth amount here.
        if (i >= record.cardAmount.size()) record.cardAmount.resize(i + 1, 0);
        if (record.cardAmount[i] < 1) record.cardAmount[i] = 1;
        // Every counted copy of an owned level has its entry. A count far beyond what play can
        // give comes from a damaged file: it gets a bounded number of entries, not millions.
        int& have = entries[{record.cardId, level}];
        // With 3 copies counted and 1 entry present, two are added; with 5000 counted and none
        // present, 1000 are added. The count itself stays at 5000.
        const int wanted = std::min(record.cardAmount[i], kMostRepairedCopies);
        if (record.cardAmount[i] > kMostRepairedCopies && have < wanted)
          engine::Log::Warning("Cards: card " + std::to_string(record.cardId) + " of type " +
                               std::to_string(type) + " counts " +
                               std::to_string(record.cardAmount[i]) + " copies of level " +
                               std::to_string(level) + "; only " +
                               std::to_string(kMostRepairedCopies) + " get an owned-copy entry");
        for (; have < wanted; ++have) copies.push_back({type, record.cardId, level});
      }
    }
    // Record p stays with card p through this sort as long as catalogue IDs rise with position.
    SortById(records);
    SortById(copies);
  }
}

engine::Routine CardsManager::SetFirstCards() {
  // An attempt count already above 0 ends the routine before any waiting, and canPickCard stays
  // false.
  if (card_context::Game().totalLevelAttempts != 0) co_return;
  co_await engine::WaitUntil{[] {
    SaveManager* save = SaveManager::instance.get();
    return save && save->hasLoaded && VarfoldReady();
  }};
  // A returning player's statistics arrive with the save: then there is nothing to give.
  if (card_context::Game().totalLevelAttempts != 0) co_return;
  // The attempt count only rises once a run has picked its card, so a player who closes the game
  // before that comes back still at 0: the marked record shows the card was already given.
  if (!FirstCardGiven()) GiveFirstCard();
  // Reached both after giving the card and when a marked record shows it was given in an earlier
  // session.
  canPickCard = true;
}

// Chooses the starting card from the game settings, forces it into the catalogue's range, marks
// level 0 of its record as owned and saves. It may run before RepairRecords, so it creates missing
// records itself.
void CardsManager::GiveFirstCard() {
  SaveData* save = card_context::ActiveSave();
  if (!save) return;
  const GameManager& game = card_context::Game();
  // Linear progression outranks card_start. Its version counts from 1, so version 1 gives ID 0.
  // The card_start branches set only the type and leave the ID as saved; an unknown value leaves
  // both.
  if (game.linear_progression) {
    save->startingCardTypeNo = static_cast<int>(CardType::Linear);
    save->startingCardTypeID = game.linear_version - 1;
  } else if (game.card_start == "zelk") {
    save->startingCardTypeNo = 0;
  } else if (game.card_start == "plant") {
    save->startingCardTypeNo = 1;
  } else if (game.card_start == "bison") {
    save->startingCardTypeNo = 2;
  }
  // A starting card outside the catalogue (a remote line number beyond the lines, an old save)
  // would leave the player without a card: the nearest card of the catalogue is given instead.
  const int types = static_cast<int>(androidCardsDataList.size());
  // With no types the upper bound below would be -1, and std::clamp needs a bound no lower than 0.
  if (types == 0) return;
  const int type = std::clamp(save->startingCardTypeNo, 0, types - 1);
  const int count =
      static_cast<int>(androidCardsDataList[static_cast<std::size_t>(type)].cardsData.size());
  // An empty list still gives the valid range 0 to 0; CardAt then returns nullptr and no card is
  // given. With 3 cards, a saved ID of 7 becomes 2.
  const int id = std::clamp(save->startingCardTypeID, 0, std::max(0, count - 1));
  if (type != save->startingCardTypeNo || id != save->startingCardTypeID)
    engine::Log::Warning("Cards: starting card [" + std::to_string(save->startingCardTypeNo) +
                         "][" + std::to_string(save->startingCardTypeID) +
                         "] is not in the catalogue; card [" + std::to_string(type) + "][" +
                         std::to_string(id) + "] is given instead");
  // Written back so that the save names the card really given.
  save->startingCardTypeNo = type;
  save->startingCardTypeID = id;
  CardDataPtr card = CardAt(type, id);
  if (!card) return;
  auto& records = VariablesExtensions::SavedCardTypeList(type);
  // Fills the gap up to the card: with 2 records and id 4, records 2, 3 and 4 are created.
  while (static_cast<int>(records.size()) <= id)
    records.push_back(NewCardRecord(*CardAt(type, static_cast<int>(records.size()))));
  CardVariables& record = records[static_cast<std::size_t>(id)];
  Extend(record.cardsUnlocked, card->cardLevelData.size(), false);
  Extend(record.cardAmount, card->cardLevelData.size(), 0);
  Extend(record.cardColor, card->cardLevelData.size(), 0);
  record.cardsUnlocked[0] = true;
  record.cardAmount[0] = 1;
  // FirstCardGiven looks for this mark, so it has to be set before the save is written.
  record.isFirstCard = true;
  VariablesExtensions::UnlockedCardType(type).push_back({type, id, 0});
  card_context::WriteAndReloadSave();
}

}  // namespace deckrunner
