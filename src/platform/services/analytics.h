#pragma once

#include <memory>
#include <string_view>

#include "platform/core/event.h"
#include "platform/services/service.h"

namespace engine {

// Stages of a game feature reported to the feature-usage reporting.
enum class FeatureUsage {
  Installed,
  Enabled,
  Disabled,
  SuggestedOn,
  SuggestedOff,
  Triggered,
  Interacted
};
std::string_view FeatureUsageName(FeatureUsage usage);

// What the game tells the analytics layer about itself; the game implements it and raises
// currentLevelChanged when its level changes.
class GameInfoProvider {
 public:
  virtual ~GameInfoProvider() = default;
  virtual int CurrentLevel() const = 0;
  Event<int> currentLevelChanged;
};

// Game events for the analytics and attribution partners. Events are fire-and-forget.
class AnalyticsService : public Service {
 public:
  virtual void DesignEvent(std::string_view name) = 0;
  virtual void DesignEvent(std::string_view name, float value) = 0;
  // A milestone for the attribution partner.
  virtual void AttributionEvent(std::string_view name) = 0;
  virtual void LevelStarted(int level) = 0;
  virtual void LevelCompleted(int level) = 0;
  // A rewarded video was offered to the player at this placement.
  virtual void RewardedAdSuggested(std::string_view placement) = 0;
  virtual void ReportFeature(std::string_view feature, FeatureUsage usage) = 0;
  // The provider is read while it lives; an expired one is the same as none.
  virtual void SetGameInfoProvider(std::weak_ptr<GameInfoProvider> provider) = 0;
};

}  // namespace engine
