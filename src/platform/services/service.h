#pragma once

namespace engine {

// Base of every service behind the Services registry.
class Service {
 public:
  Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  virtual ~Service() = default;

  // Advances the service's own clock (load latencies, delays) by real seconds, unaffected by the
  // game's time scale. Services raise their notifications from here, on the main thread.
  virtual void Tick(double unscaledSeconds) { static_cast<void>(unscaledSeconds); }
};

}  // namespace engine
