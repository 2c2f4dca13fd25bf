#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class AdsManager;
class AppOpenAds;
class SceneLoader;

// The ads manager with every kind of ad switched on, the banner strip and the full-screen ad
// overlay under it.
AdsManager& SpawnAdsManager(engine::World& world);

// The app-open ads, holding back `loadingScreen` (may be null) until the first ad is ready.
AppOpenAds& SpawnAppOpenAds(engine::World& world, SceneLoader* loadingScreen);

}  // namespace deckrunner
