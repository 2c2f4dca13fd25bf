#pragma once

namespace deckrunner {

// The gate movement counters in the preferences store. Reading gives -1 while a counter was never
// written; writing stores at once.
class PlayerPrefsWrapper {
 public:
  static int NewCardGateChousedCounterNumber();
  static void SetNewCardGateChousedCounterNumber(int value);
  static int NewCardGateMovingCounter();
  static void SetNewCardGateMovingCounter(int value);
  static int SkinGateChousedCounterNumber();
  static void SetSkinGateChousedCounterNumber(int value);
  static int SkinGateMovingCounter();
  static void SetSkinGateMovingCounter(int value);
};

}  // namespace deckrunner
