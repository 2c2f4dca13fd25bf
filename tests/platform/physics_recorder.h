/*
 * Logs the contact callbacks an object receives as short lines in a vector owned by the test, so
 * that recorders sharing one vector show the order of calls across objects.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace physics_test {

// Writes every contact callback of its object as "<id> <what> <other object>".
class ContactRecorder : public engine::Component {
 public:
  // Only the address of the log is kept: the vector has to outlive the component, so it must be
  // declared before the World that holds it.
  ContactRecorder(std::string id, std::vector<std::string>& log) : id_(std::move(id)), log_(&log) {}

  void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    lastCollision = c;
    ++collisions;
    log_->push_back(id_ + " collide " + (c.collider ? c.collider->gameObject().name : "?"));
  }

  engine::Collision lastCollision;
  int collisions = 0;

 private:
  void Note(const char* what, engine::Collider& other) {
    log_->push_back(id_ + " " + what + " " + other.gameObject().name);
  }
  std::string id_;
  std::vector<std::string>* log_;
};

// Keeps each "stay" line once per run of stays, so that a log reads enter, stay, exit.
inline std::vector<std::string> Collapsed(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  // Where the current run begins in out. Repeats are looked for only from here on, so stays a, b,
  // a, b become a, b, while an enter or exit lets each appear again.
  std::size_t runStart = 0;
  for (const auto& line : log) {
    if (line.find(" stay ") == std::string::npos) {
      out.push_back(line);
      runStart = out.size();
    } else if (std::find(out.begin() + static_cast<std::ptrdiff_t>(runStart), out.end(), line) ==
               out.end()) {
      out.push_back(line);
    }
  }
  return out;
}

}  // namespace physics_test
