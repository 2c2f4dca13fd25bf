/*
 * Turns the start-up options into storage, installed services and per-frame modules.
 * StartLocalServices opens the data folder first, resets the registry, then loads the remote file.
 * The "simulation" block of that file is read into a Simulation, which starts from built-in values
 * and supplies the settings of the services installed afterwards. The block is therefore read
 * before any service that depends on it is built.
 */
#include "platform/services/local_services.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_remote_variables.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_network.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

namespace engine {
namespace {

using json = nlohmann::json;

struct Simulation {
  SimulatedAdSettings ads;
  bool gdprRegion = false;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  double remoteDelay = LocalRemoteVariables::kDefaultDelaySeconds;
};

// Each entry is judged on its own: a wrong one is logged and the loop goes on, so the remaining
// settings still apply.
void ReadSimulation(const json& block, const std::filesystem::path& file, Simulation& out) {
  auto complain = [&file](const std::string& what) {
    Log::Warning("the remote variable file " + file.string() + ": \"simulation\" " + what +
                 "; that setting keeps its default");
  };
  if (!block.is_object()) return complain("must be an object");
  for (const auto& [key, value] : block.items()) {
    if (key == "ads") {
      std::string error;
      // With returns a changed copy or nothing, so one bad entry discards the whole "ads" object:
      // {"fillRate": 0.5, "adDuration": -1} changes neither value.
      if (auto ads = out.ads.With(value, &error))
        out.ads = *ads;
      else
        complain("\"ads\": " + error);
    } else if (key == "gdprRegion") {
      if (value.is_boolean())
        out.gdprRegion = value.get<bool>();
      else
        complain("\"gdprRegion\" must be true or false");
    } else if (key == "reachability") {
      // The type is tested first because get<std::string>() throws on any other JSON type.
      auto parsed =
          value.is_string() ? ParseNetworkReachability(value.get<std::string>()) : std::nullopt;
      if (parsed)
        out.reachability = *parsed;
      else
        complain(
            "\"reachability\" must be \"NotReachable\", \"ReachableViaCarrierDataNetwork\" or "
            "\"ReachableViaLocalAreaNetwork\"");
    } else if (key == "remoteDelay") {
      if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0)
        out.remoteDelay = value.get<double>();
      else
        complain("\"remoteDelay\" must be a number of seconds, 0 or more");
    } else {
      complain("has an unknown entry \"" + key +
               "\" (known: ads, gdprRegion, reachability, remoteDelay)");
    }
  }
}

}  // namespace

void StartLocalServices(World& world, const LocalServicesOptions& options) {
  DataFolder::Set(options.dataFolder);
  PlayerPrefs::Open(options.dataFolder);
  // Covers review and haptics too, which are not installed below.
  Services::Reset();

  // The second argument of LoadFile tells a file named in the options from the fallback in the
  // data folder.
  const std::filesystem::path remoteFile =
      options.remoteConfig.value_or(options.dataFolder / LocalRemoteVariables::kFileName);
  auto remote = std::make_unique<LocalRemoteVariables>();
  remote->LoadFile(remoteFile, options.remoteConfig.has_value());

  Simulation simulation;
  // Set before the block is read, so an "autoFinish" in the file wins: a headless run with false
  // there keeps its ads up for their duration.
  simulation.ads.autoFinish = options.headless;
  if (auto it = remote->values().find("simulation"); it != remote->values().end())
    ReadSimulation(*it, remoteFile, simulation);
  remote->SetDelay(simulation.remoteDelay);
  remote->UseFetchMarker(options.dataFolder / LocalRemoteVariables::kFetchMarkerName);

  // The move leaves the local pointer null, so the values must be read and the delay and marker
  // set before this.
  Services::InstallRemoteVariables(std::move(remote));
  Services::InstallAds(std::make_unique<SimulatedAdNetwork>(simulation.ads));
  Services::InstallAnalytics(
      std::make_unique<LocalAnalytics>(options.dataFolder / LocalAnalytics::kFileName));
  Services::InstallPrivacy(std::make_unique<LocalPrivacy>(simulation.gdprRegion));
  Services::InstallNetwork(std::make_unique<LocalNetwork>(simulation.reachability));

  world.Module<ServicesClock>();
  world.Module<PreferencesAutoSave>();
}

}  // namespace engine
