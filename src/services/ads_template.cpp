/*
 * Creates the scene objects that carry the ad components, setting up each object inside a spawn
 * scope.
 */
#include "services/ads_template.h"

#include "core/scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "services/ad_banner.h"
#include "services/ad_overlay.h"
#include "services/ads_manager.h"
#include "services/app_open_ads.h"

namespace deckrunner {

AdsManager& SpawnAdsManager(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("AdsManager");
  auto& ads = root.AddComponent<AdsManager>();
  ads.AdsEnabled = true;
  ads.isBannerAdOn = true;
  ads.isInterstitialAdOn = true;
  ads.isRewardAdOn = true;
  // Banner and overlay are children of the manager's object, so they share its life: they stay
  // with it across scene loads and go with it when a later copy destroys itself.
  SpawnAdBanner(world, root);
  SpawnAdOverlay(world, root);
  return ads;
}

AppOpenAds& SpawnAppOpenAds(engine::World& world, SceneLoader* loadingScreen) {
  engine::World::SpawnScope scope(world);
  auto& appOpen = world.CreateObject("AppOpenAds").AddComponent<AppOpenAds>();
  // A null pointer leaves the reference as it was.
  if (loadingScreen) appOpen.loadingScreen = *loadingScreen;
  return appOpen;
}

}  // namespace deckrunner
