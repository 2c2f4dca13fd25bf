#pragma once

#include <array>
#include <optional>

#include "platform/services/service.h"

namespace engine {

enum class HapticPattern {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};
inline constexpr std::size_t kHapticPatternCount = 9;

// Preset vibration patterns with one global switch.
class HapticsService : public Service {
 public:
  virtual void Play(HapticPattern pattern) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
};

// A desktop has no vibration motor: plays are counted per pattern, which tests and the developer
// console read.
class LocalHaptics : public HapticsService {
 public:
  void Play(HapticPattern pattern) override;
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() const override { return enabled_; }

  int PlayCount(HapticPattern pattern) const { return counts_[static_cast<std::size_t>(pattern)]; }
  int TotalPlays() const;
  std::optional<HapticPattern> lastPlayed() const { return last_; }

 private:
  bool enabled_ = true;
  std::array<int, kHapticPatternCount> counts_{};
  std::optional<HapticPattern> last_;
};

}  // namespace engine
