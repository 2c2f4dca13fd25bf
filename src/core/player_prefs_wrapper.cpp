/*
 * Gives the gate counters getters and setters over the preferences store. Each accessor only picks
 * its key and passes through Read or Write, so the value for a missing key and the flush are each
 * decided in one place.
 */
#include "core/player_prefs_wrapper.h"

#include "core/preference_keys.h"
#include "platform/storage/player_prefs.h"

namespace deckrunner {
namespace {

// A counter that was itself set to -1 reads the same as one never written.
int Read(const char* key) {
  return engine::PlayerPrefs::GetInt(key, -1);
}

// Setting two counters means two Save calls, since nothing is batched here.
void Write(const char* key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

}  // namespace

int PlayerPrefsWrapper::NewCardGateChousedCounterNumber() {
  return Read(PrefKeys::kNewCardGateChousedCounterNumber);
}
void PlayerPrefsWrapper::SetNewCardGateChousedCounterNumber(int value) {
  Write(PrefKeys::kNewCardGateChousedCounterNumber, value);
}
int PlayerPrefsWrapper::NewCardGateMovingCounter() {
  return Read(PrefKeys::kNewCardGateMovingCounter);
}
void PlayerPrefsWrapper::SetNewCardGateMovingCounter(int value) {
  Write(PrefKeys::kNewCardGateMovingCounter, value);
}
int PlayerPrefsWrapper::SkinGateChousedCounterNumber() {
  return Read(PrefKeys::kSkinGateChousedCounterNumber);
}
void PlayerPrefsWrapper::SetSkinGateChousedCounterNumber(int value) {
  Write(PrefKeys::kSkinGateChousedCounterNumber, value);
}
int PlayerPrefsWrapper::SkinGateMovingCounter() {
  return Read(PrefKeys::kSkinGateMovingCounter);
}
void PlayerPrefsWrapper::SetSkinGateMovingCounter(int value) {
  Write(PrefKeys::kSkinGateMovingCounter, value);
}

}  // namespace deckrunner
