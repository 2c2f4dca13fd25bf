#include "platform/services/privacy.h"

namespace engine {

void LocalPrivacy::ShowPrivacySettings() {
  // Counted before the event, so listeners read the new total.
  ++timesShown_;
  settingsShown.Invoke();
}

}  // namespace engine
