/*
 * Holds one instance of each service in a shared Set and hands out references to them. An accessor
 * fills an empty slot with the local implementation, so a service can be used before anything is
 * installed. Reset replaces the whole set at once, and ServicesClock drives Tick once a frame.
 */
#include "platform/services/services.h"

#include "platform/core/world.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_remote_variables.h"
#include "platform/services/simulated_ad_network.h"

namespace engine {
namespace {

// Takes a factory rather than an object, so nothing is built when the slot is already filled.
void Fill(auto& slot, auto make) {
  if (!slot) slot = make();
}

}  // namespace

Services::Set& Services::Current() {
  // Built on the first call, so it does not depend on the initialisation order of other static
  // objects.
  static Set set;
  return set;
}

AdService& Services::Ads() {
  Fill(Current().ads, [] { return std::make_unique<SimulatedAdNetwork>(); });
  return *Current().ads;
}

AnalyticsService& Services::Analytics() {
  Fill(Current().analytics, [] { return std::make_unique<LocalAnalytics>(); });
  return *Current().analytics;
}

RemoteVariableService& Services::RemoteVariables() {
  Fill(Current().remoteVariables, [] { return std::make_unique<LocalRemoteVariables>(); });
  return *Current().remoteVariables;
}

PrivacyService& Services::Privacy() {
  Fill(Current().privacy, [] { return std::make_unique<LocalPrivacy>(); });
  return *Current().privacy;
}

ReviewService& Services::Review() {
  Fill(Current().review, [] { return std::make_unique<LocalReview>(); });
  return *Current().review;
}

HapticsService& Services::Haptics() {
  Fill(Current().haptics, [] { return std::make_unique<LocalHaptics>(); });
  return *Current().haptics;
}

NetworkService& Services::Network() {
  Fill(Current().network, [] { return std::make_unique<LocalNetwork>(); });
  return *Current().network;
}

// The previous instances are destroyed, so references obtained from the accessors earlier are no
// longer valid.
void Services::Reset() {
  Set& set = Current();
  set.ads = std::make_unique<SimulatedAdNetwork>();
  set.analytics = std::make_unique<LocalAnalytics>();
  set.remoteVariables = std::make_unique<LocalRemoteVariables>();
  set.privacy = std::make_unique<LocalPrivacy>();
  set.review = std::make_unique<LocalReview>();
  set.haptics = std::make_unique<LocalHaptics>();
  set.network = std::make_unique<LocalNetwork>();
}

void Services::Tick(double unscaledSeconds) {
  // Through the accessors, so that a service first reached from a listener exists already.
  Service* services[] = {&RemoteVariables(), &Ads(),     &Analytics(), &Privacy(),
                         &Review(),          &Haptics(), &Network()};
  // The pointers were gathered before the first tick, so a listener that replaced a service would
  // leave a dead one in the list.
  for (Service* service : services) service->Tick(unscaledSeconds);
}

void ServicesClock::BeginFrame() {
  Services::Tick(world().time().unscaledDeltaTime);
}

}  // namespace engine
