/*
 * Loads the mission catalogue from JSON, checks it and holds the one in use. LoadMissionCatalogue
 * gives the document to ReadCatalogue, which reads each entry with ReadMission and then checks the
 * list as a whole. A broken rule ends the reading with a ContentFailure, which comes back as an
 * error without content, so a half-read catalogue does not get out. Loading changes nothing by
 * itself: Install puts a catalogue to use, and Active and ActiveShared hand it out.
 */
#include "missions/mission_data.h"

#include <set>

#include "runner/gates/content_node.h"

namespace deckrunner {
namespace {

// The order must follow the numbers of MissionType, because NameIndex returns a position here that
// is cast to the enum: "Repeatable" is at 1.
constexpr std::array<std::string_view, 3> kTypeNames = {"OneTime", "Repeatable", "Secret"};
// Must keep the order of MissionObjectiveType for the same reason. A name too many does not
// compile, but a missing one leaves an empty name at the end.
constexpr std::array<std::string_view, MissionData::kObjectiveTypeCount> kObjectiveNames = {
    "GemCollection",
    "LevelCompleting",
    "TournamentWinning",
    "CardCollection",
    "LegendaryCardCollection",
    "HeirloomCardCollection",
    "CharacterStreamCompleting"};
constexpr std::size_t kMostMissions = 512;

std::shared_ptr<const MissionCatalogue>& Installed() {
  // A static inside the function is made on first use, so it does not depend on the order in which
  // other globals are set up.
  static std::shared_ptr<const MissionCatalogue> catalogue;
  return catalogue;
}

template <std::size_t N>
int NameIndex(const ContentNode& node, const std::array<std::string_view, N>& names) {
  const std::string text = node.Text();
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<int>(i);
  // Lists the allowed names for the message, as in "must be one of OneTime, Repeatable, Secret".
  // Fail does not return, so no value is needed after it.
  std::string known;
  for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  node.Fail("must be one of " + known);
}

MissionData ReadMission(const ContentNode& node, int position) {
  node.OnlyFields({"missionId", "missionType", "missionObjectiveType", "missionObjective",
                   "missionObjectiveProgress", "missionRewardAmount", "missionCardCharacter"});
  MissionData mission;
  ContentNode id = node.Field("missionId");
  mission.missionId = id.Int();
  // The id doubles as an index into the saved missions, so the third entry must carry id 2. Moving
  // an entry without renumbering fails the load.
  if (mission.missionId != position)
    id.Fail("must equal the mission's place in the list, " + std::to_string(position));
  mission.missionType = static_cast<MissionType>(NameIndex(node.Field("missionType"), kTypeNames));
  mission.missionObjectiveType = static_cast<MissionObjectiveType>(
      NameIndex(node.Field("missionObjectiveType"), kObjectiveNames));
  ContentNode text = node.Field("missionObjective");
  mission.missionObjective = text.Text();
  // The limit counts bytes, and a letter outside ASCII takes two or more of them in UTF-8.
  if (mission.missionObjective.empty() || mission.missionObjective.size() > 120)
    text.Fail("must be a text of 1 to 120 bytes");
  ContentNode target = node.Field("missionObjectiveProgress");
  mission.missionObjectiveProgress = target.Int();
  if (mission.missionObjectiveProgress < 1 || mission.missionObjectiveProgress > 100000)
    target.Fail("must be a whole number from 1 to 100000");
  mission.missionRewardAmount = node.Field("missionRewardAmount").Number(0, 100000);
  // Progress of this objective is counted by character name, so the name is required here. For
  // other objectives it is optional and may be empty.
  if (mission.missionObjectiveType == MissionObjectiveType::CharacterStreamCompleting) {
    ContentNode character = node.Field("missionCardCharacter");
    mission.missionCardCharacter = character.Text();
    if (mission.missionCardCharacter.empty()) character.Fail("must name a character");
  } else if (node.Has("missionCardCharacter")) {
    mission.missionCardCharacter = node.Field("missionCardCharacter").Text();
  }
  return mission;
}

MissionCatalogue ReadCatalogue(const ContentNode& root) {
  root.OnlyFields({"missions"});
  ContentNode list = root.Field("missions");
  std::vector<ContentNode> items = list.Items();
  if (items.size() > kMostMissions) list.Fail("holds more than 512 missions");
  MissionCatalogue catalogue;
  for (std::size_t i = 0; i < items.size(); ++i)
    catalogue.missions.push_back(ReadMission(items[i], static_cast<int>(i)));
  // Counts different objective types, not missions: five Repeatable entries for GemCollection
  // count as one. Two slots use up at most two types, so three leave one for the last slot.
  std::set<MissionObjectiveType> repeatableTypes;
  bool secret = false;
  for (const MissionData& m : catalogue.missions) {
    if (m.missionType == MissionType::Secret) secret = true;
    if (m.missionType == MissionType::Repeatable) repeatableTypes.insert(m.missionObjectiveType);
  }
  if (!secret) list.Fail("needs at least one Secret mission for the fourth slot");
  if (repeatableTypes.size() < 3)
    list.Fail(
        "needs Repeatable missions of at least three objective types, so that every day can deal "
        "three missions of different kinds");
  return catalogue;
}

}  // namespace

std::string_view MissionTypeName(MissionType type) {
  // A negative number becomes a very large one in this cast, so the single comparison below
  // catches both ends.
  const auto i = static_cast<std::size_t>(type);
  return i < kTypeNames.size() ? kTypeNames[i] : "Unknown";
}

std::string_view ObjectiveTypeName(MissionObjectiveType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kObjectiveNames.size() ? kObjectiveNames[i] : "Unknown";
}

std::optional<MissionObjectiveType> ObjectiveTypeFromNumber(int number) {
  if (number < 0 || number >= MissionData::kObjectiveTypeCount) return std::nullopt;
  return static_cast<MissionObjectiveType>(number);
}

const MissionCatalogue& MissionCatalogue::Active() {
  static const MissionCatalogue empty;
  // The reference lasts only as long as the installed catalogue. Code that must keep it across an
  // Install should hold the pointer from ActiveShared, which is null when nothing is installed.
  return Installed() ? *Installed() : empty;
}

std::shared_ptr<const MissionCatalogue> MissionCatalogue::ActiveShared() {
  return Installed();
}

void MissionCatalogue::Install(std::shared_ptr<const MissionCatalogue> catalogue) {
  // Installing null takes the catalogue out of use, and Active then returns the empty one.
  Installed() = std::move(catalogue);
}

MissionCatalogueLoad LoadMissionCatalogue(const std::filesystem::path& assetsDir) {
  const std::filesystem::path path = assetsDir / "missions" / "missions.json";
  try {
    const nlohmann::json doc = ReadContentJson(path);
    // The catalogue holds its own copies of the texts, so the JSON document can go when this
    // returns. Exceptions other than ContentFailure pass on to the caller.
    return {std::make_shared<const MissionCatalogue>(
                ReadCatalogue(ContentNode(path.string(), "", doc))),
            std::nullopt};
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

}  // namespace deckrunner
