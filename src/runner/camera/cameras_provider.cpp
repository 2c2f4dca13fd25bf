/*
 * Switches the scene's camera objects on and off through one shared instance. The first provider
 * to wake takes that place, and the setters all go through Show, which skips an empty reference.
 */
#include "runner/camera/cameras_provider.h"

#include "platform/core/world.h"

namespace deckrunner {

engine::Ref<CamerasProvider> CamerasProvider::Instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& camera, bool value) {
  if (camera) camera->SetActive(value);
}

}  // namespace

void CamerasProvider::Awake() {
  // The second test lets the provider already in charge pass through Awake again without
  // destroying itself.
  if (Instance && Instance.get() != this) {
    world().Destroy(*this);
    return;
  }
  Instance = engine::Ref<CamerasProvider>(*this);
}

void CamerasProvider::Start() {
  SetActiveHandSkinsCamera(false);
}

void CamerasProvider::SetActiveMainCamera(bool value) {
  Show(_mainCamera, value);
}

void CamerasProvider::SetActiveDeckCollectionCamera(bool value) {
  Show(_deckCollectionCamera, value);
}

void CamerasProvider::SetActiveBattlePickCardCamera(bool value) {
  Show(_battlePickCardCamera, value);
}

void CamerasProvider::SetActiveHandSkinsCamera(bool value) {
  Show(_handSkinsCamera, value);
}

}  // namespace deckrunner
