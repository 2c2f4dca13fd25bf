/*
 * Checks that the four gate counters of the preferences wrapper read and write the stored integers
 * under their exact key names.
 */
#include "core/player_prefs_wrapper.h"

#include <gtest/gtest.h>

#include "platform/storage/player_prefs.h"

namespace deckrunner {
namespace {

// The key texts are spelled out because stored counters are found by them: renaming one would make
// existing values read as -1.
TEST(PlayerPrefsWrapper, GateCountersReadMinusOneUntilWrittenUnderTheirKeys) {
  struct Counter {
    const char* key;
    int (*get)();
    void (*set)(int);
  };
  const Counter counters[] = {
      {"NewCardGateChousedCounterNumber", &PlayerPrefsWrapper::NewCardGateChousedCounterNumber,
       &PlayerPrefsWrapper::SetNewCardGateChousedCounterNumber},
      {"NewCardGateMovingCounter", &PlayerPrefsWrapper::NewCardGateMovingCounter,
       &PlayerPrefsWrapper::SetNewCardGateMovingCounter},
      {"SkinGateChousedCounterNumber", &PlayerPrefsWrapper::SkinGateChousedCounterNumber,
       &PlayerPrefsWrapper::SetSkinGateChousedCounterNumber},
      {"SkinGateMovingCounter", &PlayerPrefsWrapper::SkinGateMovingCounter,
       &PlayerPrefsWrapper::SetSkinGateMovingCounter},
  };
  engine::PlayerPrefs::Close();
  int value = 0;
  for (const Counter& c : counters) {
    EXPECT_EQ(c.get(), -1) << c.key;
    // The counters get 1, 2, 3 and 4, so two of them sharing a key or a swapped setter would show.
    c.set(++value);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), value) << c.key;
    EXPECT_EQ(c.get(), value) << c.key;
  }
  // Guards against treating 0 like a missing key.
  counters[0].set(0);
  EXPECT_EQ(counters[0].get(), 0) << "zero is a value, not the absence of one";
  engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace deckrunner
