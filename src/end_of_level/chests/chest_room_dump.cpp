/*
 * Collects the state of the chest room as a JSON object, taking the key counts from GameManager
 * and the rest from CofferManager, and leaves out the fields of a manager that does not exist.
 */
#include "end_of_level/chests/chest_room_dump.h"

#include "core/game_manager.h"
#include "end_of_level/chests/coffer_manager.h"

namespace deckrunner {

nlohmann::json DescribeChestRoom() {
  nlohmann::json part = nlohmann::json::object();
  if (const GameManager* game = GameManager::instance.get()) {
    part["keysOwned"] = game->keysOwned;
    part["chestRoomsOpened"] = game->chestRoomsOpened;
  }
  const CofferManager* room = CofferManager::instance.get();
  // Written even without a room, as false, so a reader can rely on this field being there.
  part["open"] = room && room->IsOpen();
  if (!room) return part;
  part["cofferClickedAmount"] = room->cofferClickedAmount;
  part["bestPrize"] = {{"isNewCardAvailable", room->isNewCardAvailable},
                       {"cardType", room->cardType},
                       {"cardId", room->cardId},
                       {"cardLevel", room->cardLevel}};
  nlohmann::json coffers = nlohmann::json::array();
  // Keeps the order of openedCoffers. The money field is written for card prizes too, so "prize"
  // tells the two kinds apart.
  for (const CofferManager::OpenedCoffer& opened : room->openedCoffers)
    coffers.push_back({{"coffer", opened.cofferNo},
                       {"prize", opened.prize.isCard ? "card" : "money"},
                       {"money", opened.money}});
  part["coffers"] = coffers;
  return part;
}

}  // namespace deckrunner
