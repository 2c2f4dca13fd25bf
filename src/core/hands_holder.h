#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace deckrunner {

class Varfold;

// Holds the hand objects of the runner scene and makes their animated models smaller when the
// remote settings ask for smaller hands (hand_smaller, by hand_smaller_size). It waits for the
// remote settings when they are not final yet.
class HandsHolder : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> hands;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();
  void Unsubscribe();

  engine::Ref<Varfold> _subscribedTo;
  engine::Event<>::Id _listener = 0;
  // The hands are scaled once: becoming active again must not shrink them further.
  bool _applied = false;
};

}  // namespace deckrunner
