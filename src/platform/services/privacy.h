#pragma once

#include "platform/core/event.h"
#include "platform/services/service.h"

namespace engine {

// Data-protection rules: whether they apply where the player is, and the settings screen.
class PrivacyService : public Service {
 public:
  virtual bool IsGdprRegion() const = 0;
  virtual void ShowPrivacySettings() = 0;
  // Raised when the privacy settings screen is asked for.
  Event<> settingsShown;
};

// The region is a setting (the developer console can switch it); showing the screen is counted
// and announced through settingsShown, which the game's own screen listens to.
class LocalPrivacy : public PrivacyService {
 public:
  explicit LocalPrivacy(bool gdprRegion = false) : gdprRegion_(gdprRegion) {}
  bool IsGdprRegion() const override { return gdprRegion_; }
  void SetGdprRegion(bool value) { gdprRegion_ = value; }
  void ShowPrivacySettings() override;
  int timesShown() const { return timesShown_; }

 private:
  bool gdprRegion_;
  int timesShown_ = 0;
};

}  // namespace engine
