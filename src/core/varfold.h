#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace deckrunner {

// Decides once per launch which tuning values the game plays with: the remote variant, or the
// values GameManager already holds (its initial values overwritten by the saved copies). On the
// very first launch it insists on a network connection and waits for the remote variables; on
// later launches it never waits. Everything that depends on tuning values waits for
// hasInitialized or listens to Initialized. It survives scene loads together with its panels.
class Varfold : public engine::Component {
 public:
  // Set when a Varfold is created; a later one takes over.
  static engine::Ref<Varfold> instance;

  // False until the start-up decision is complete; never reset.
  bool hasInitialized = false;
  // Shown from creation until initialised.
  engine::Ref<engine::GameObject> connectingPanel;
  // Shown on a first launch while the device has no network.
  engine::Ref<engine::GameObject> noConnectionPanel;
  // Raised once, right after hasInitialized becomes true. A listener added later is not called:
  // test hasInitialized first.
  engine::Event<> Initialized;

  // What the game plays with: undecided yet, the remote variant, or its own initial and saved
  // values.
  enum class Variant { Pending, Remote, Own };
  static const char* VariantName(Variant variant);
  Variant variant() const { return _variant; }
  // GameManager field name to the value the copy step wrote into it; empty until it runs.
  const nlohmann::json& appliedValues() const { return _appliedValues; }

  // Registered under this name while the Varfold lives: hasInitialized, whether the remote
  // service is ready, the variant and its applied values, and the two panels.
  static constexpr const char* kDumpName = "Varfold";
  nlohmann::json DumpPart() const;

  // Copies every remote variable that tunes a GameManager field into that field, in one pass.
  void InitGameManager();
  // What the remote variable service's initialised notification calls.
  void InitGameManagerHelpMethod();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUpDecision();
  void Finish();
  void StopListening();

  engine::Event<>::Id _serviceListener = 0;
  Variant _variant = Variant::Pending;
  nlohmann::json _appliedValues = nlohmann::json::object();
};

}  // namespace deckrunner
