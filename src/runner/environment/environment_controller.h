#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "cards/card_enums.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/material.h"
#include "runner/environment/decoration_pool.h"
#include "runner/environment/environments.h"

namespace deckrunner {

// The road's colours when no theme is on show. The road materials are shared, so switching the
// scenery off puts them back to these.
inline constexpr engine::Color kResetGroundColor{0.8773585f, 0.8773585f, 0.8773585f, 1};
inline constexpr engine::Color kResetGroundFrameColor{1, 0.6831275f, 0.5843621f, 1};

// Dresses the runner scene in the theme of the card's level: decoration on both sides of the road,
// the sky, the fog colour and the colours of the road's two shared materials.
class EnvironmentController : public engine::Component {
 public:
  static engine::Ref<EnvironmentController> instance;

  EnvironmentType environmentType = EnvironmentType::Buildings;
  engine::Ref<engine::GameObject> environmentHolder;
  // Parent of the theme's backdrop (its land or water), kept apart from the decoration.
  engine::Ref<engine::GameObject> backdropHolder;
  engine::MaterialPtr groundMaterial;
  engine::MaterialPtr groundFrameMaterial;
  // One per theme, in the order of EnvironmentType.
  std::vector<Environments> environments;

  // Replaces the decoration with a fresh scatter of the theme `environmentType` and puts its
  // sky, fog and road colours on.
  void SpawnEnvironment();
  // Builds ahead, switched off, the decoration of the themes `themes` (those the card can reach
  // in the run), so that showing one of them takes it instead of building it: for each item as
  // many as a scatter of its theme uses but for a rare draw. Called before the first spawn, it
  // also makes the first theme's decoration come from these, so that every decoration of an item
  // fits the room made for its spares.
  void PrepareThemes(const std::vector<EnvironmentType>& themes);
  // The same, one theme a frame from the next frame on: while the loaded level waits for the
  // player, each of its frames takes a small part of the work.
  void PrepareThemesOverFrames(std::vector<EnvironmentType> themes);

  // The scenery for `dump EnvironmentController`: the theme on show, how much decoration stands
  // and the road colours.
  nlohmann::json Describe() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine PrepareOneThemeAFrame(std::vector<EnvironmentType> themes);
  void Scatter(int themeIndex, engine::Transform& holder);
  // Removes what stands under `holder` that the pool did not hand out.
  void DestroyOthers(const engine::Ref<engine::GameObject>& holder);
  // The switched-off holder of the decorations put away, made the first time it is needed.
  engine::Transform& Spares();
  void ShowSkyFogAndGround(const Environments& theme);

  // The theme of the last spawn, or none before the first.
  int _shownTheme = -1;
  DecorationPool _pool;
  engine::Ref<engine::GameObject> _spares;
};

}  // namespace deckrunner
