/*
 * Controls when the album deck is seen: one component switches its own deck object, only when the
 * game removes the album from the level, and the other hides a deck at start and shows it when the
 * runner card enters.
 */
#include "end_of_level/eol_album_deactivator.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace deckrunner {

engine::Ref<EolAlbumDeactivator> EolAlbumDeactivator::Instance;

namespace {

bool AlbumRemovedFromLevel() {
  const GameManager* game = GameManager::instance.get();
  return game && game->album_removed_from_level;
}

}  // namespace

void EolAlbumDeactivator::Awake() {
  Instance = engine::Ref<EolAlbumDeactivator>(*this);
}

void EolAlbumDeactivator::OnDestroy() {
  // Cleared only while it still points here, so that a newer deck's registration survives.
  if (Instance.get() == this) Instance.reset();
}

void EolAlbumDeactivator::Start() {
  if (AlbumRemovedFromLevel()) gameObject().SetActive(false);
}

void EolAlbumDeactivator::SetAlbumDeckActive(bool active) {
  if (AlbumRemovedFromLevel()) gameObject().SetActive(active);
}

void EOLcardDeckActivateDeactivate::Start() {
  if (engine::GameObject* deck = _cardDeck.get()) deck->SetActive(false);
}

void EOLcardDeckActivateDeactivate::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Card")) return;
  if (engine::GameObject* deck = _cardDeck.get()) deck->SetActive(true);
}

}  // namespace deckrunner
