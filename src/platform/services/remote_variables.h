#pragma once

#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/services/service.h"

namespace engine {

// Tuning values delivered from outside the game: a typed lookup by key that gives the default
// when the service has no value of that type (or has not initialised yet).
class RemoteVariableService : public Service {
 public:
  virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
  virtual int GetInt(std::string_view key, int defaultValue) = 0;
  virtual double GetFloat(std::string_view key, double defaultValue) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  virtual bool IsInitialized() const = 0;

  // Raised once, when the values become available.
  Event<> initialized;
};

}  // namespace engine
