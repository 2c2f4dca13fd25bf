#pragma once

#include <memory>

#include "platform/core/world_module.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/network.h"
#include "platform/services/privacy.h"
#include "platform/services/remote_variables.h"
#include "platform/services/review.h"

namespace engine {

// The services the game reaches: one implementation of each, local ones unless something else
// was installed. A phone build would install adapters of the real services here.
class Services {
 public:
  static AdService& Ads();
  static AnalyticsService& Analytics();
  static RemoteVariableService& RemoteVariables();
  static PrivacyService& Privacy();
  static ReviewService& Review();
  static HapticsService& Haptics();
  static NetworkService& Network();

  // Each replaces the implementation and returns the new one, with its own type. Replacing a
  // service drops its listeners; do it at start-up or between tests, not from a notification.
  template <class T>
  static T& InstallAds(std::unique_ptr<T> service) {
    return Install(service, &Set::ads);
  }
  template <class T>
  static T& InstallAnalytics(std::unique_ptr<T> service) {
    return Install(service, &Set::analytics);
  }
  template <class T>
  static T& InstallRemoteVariables(std::unique_ptr<T> service) {
    return Install(service, &Set::remoteVariables);
  }
  template <class T>
  static T& InstallPrivacy(std::unique_ptr<T> service) {
    return Install(service, &Set::privacy);
  }
  template <class T>
  static T& InstallReview(std::unique_ptr<T> service) {
    return Install(service, &Set::review);
  }
  template <class T>
  static T& InstallHaptics(std::unique_ptr<T> service) {
    return Install(service, &Set::haptics);
  }
  template <class T>
  static T& InstallNetwork(std::unique_ptr<T> service) {
    return Install(service, &Set::network);
  }

  // Fresh local implementations of every service, with their default settings.
  static void Reset();
  // Advances every service's clock by real seconds; see ServicesClock.
  static void Tick(double unscaledSeconds);

 private:
  struct Set {
    std::unique_ptr<AdService> ads;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RemoteVariableService> remoteVariables;
    std::unique_ptr<PrivacyService> privacy;
    std::unique_ptr<ReviewService> review;
    std::unique_ptr<HapticsService> haptics;
    std::unique_ptr<NetworkService> network;
  };
  static Set& Current();

  template <class T, class Base>
  static T& Install(std::unique_ptr<T>& service, std::unique_ptr<Base> Set::*slot) {
    T& installed = *service;
    Current().*slot = std::move(service);
    return installed;
  }
};

// Ticks the services at the start of every frame on the frame's real (unscaled) duration, so
// latencies and delays run on while the game is paused, and notifications reach the game on the
// main thread before its components update.
class ServicesClock : public WorldModule {
 public:
  using WorldModule::WorldModule;
  void BeginFrame() override;
};

}  // namespace engine
