#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace deckrunner {

// One stage of the tournament on its panel: its name, its lock until the level that unlocks it,
// and the mark of a stage won.
class TournamentTab : public engine::Component {
 public:
  int _tournamentTabNumber = 1;
  std::string _defaultName;
  engine::Color _defaultColor = engine::Color::White();
  std::string _tabName;
  engine::Ref<engine::GameObject> _lockObj;
  engine::Ref<engine::Text> _roundText;
  engine::Ref<engine::Image> _image;
  engine::Color _lockColor{0.45f, 0.45f, 0.5f, 1};
  engine::Ref<engine::GameObject> done;

  int TournamentTabNumber() const { return _tournamentTabNumber; }
  const std::string& TabName() const { return _tabName; }
  bool Locked() const { return _locked; }

  void SetDone(bool isDone);
  // The level that unlocks this stage (0 while the unlock levels are not known).
  int GetUnlockLevel() const;
  engine::Routine CheckForLockingAndLockIfNeededRoutine();

 private:
  bool _locked = false;
};

}  // namespace deckrunner
