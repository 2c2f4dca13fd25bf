/*
 * Reads three course JSON files into one CourseContent and stops at the first value that breaks a
 * rule. Values are read through Node, which carries the file and key path, so a check at any depth
 * can throw a ContentFailure naming the place. layouts.json comes first, because its spawn area
 * length bounds positions in the other files, and its sections are read before the layouts that
 * name them. A layout's path is checked, lengthened by a run-out and then tried with each of its
 * sections on each anchor. ReadCourseContent turns the exception into an error value.
 */
#include "runner/course/course_content_loader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/path/vertex_path.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_input.h"
#include "runner/course/course_layout_template.h"

namespace deckrunner {
namespace {

using nlohmann::json;

// Thrown inside the reader only; the public functions turn it into an error value.
struct ContentFailure {
  // Filled in the order file, place in the file, problem; Node::Fail and ReadJson both build it
  // that way.
  CardContentError error;
};

constexpr std::size_t kLargestFile = 4 * engine::kMebibyte;
// The runner's lateral reach; nothing may stand beyond it.
constexpr float kLateralLimit = 0.75f;
// Collectables and the colour gate stand in the middle of a spawn area; authored areas keep
// this far from it along the course.
constexpr float kMiddleClearance = 1.0f;
// Keeps things off the seams between neighbouring spawn areas: with areas 10 long, Along accepts z
// from 0.5 to 9.5.
constexpr float kEdgeClearance = 0.5f;
// The sharpest bend a curved layout may take at one anchor, in degrees.
constexpr float kSharpestBend = 45.0f;
// How far a spawn area's contents may stand from their authored place across the road once the
// area is laid on a bend: an area is rigid, so on a bend its far end drifts off the road's middle.
constexpr float kBendDrift = 0.2f;
// Collectables stand this far to the side in the middle of an area.
constexpr float kCollectableSide = 0.5f;
// A course uses four different spawn areas besides the last for collectables, five from course
// level 5 (the gem).
constexpr int kMinimumSpawnAreas = 5;
// One more than the five areas that two money places, a key, a colour gate and a gem take up,
// because the last area is left out of the draw. CourseController::HasRoomForCollectables uses the
// same two figures, so change them together.
constexpr int kMinimumSpawnAreasFromLevel5 = 6;
// StartSpawning gives half the gate areas, rounded down, to addition gates on early levels. Two
// areas give one addition gate; a single area would give none.
constexpr int kMinimumGateAreas = 2;
// From course level 7 the controller draws an index from 5 up to the end of the list, so entry 5
// has to exist.
constexpr int kMinimumLayouts = 6;
// The first courses run on levels 1 to 3, which are never curved.
constexpr int kFirstCourseLevels = 3;

// A place in one JSON document: the file, the path of keys and indices, and the value there.
class Node {
 public:
  // Keeps a pointer into the parsed document, not a copy, so the document must outlive every Node
  // made from it. Read holds both in the same block for that reason.
  Node(std::string file, std::string path, const json& value)
      : file_(std::move(file)), path_(std::move(path)), value_(&value) {}

  // Throws, so the first problem ends the whole read and callers need no return after it. The root
  // has an empty path, which would leave the message without a place, hence the substitute text.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw ContentFailure{{file_, path_.empty() ? "(top level)" : path_, problem}};
  }

  const json& value() const { return *value_; }
  const std::string& path() const { return path_; }

  Node Field(const std::string& key) const {
    if (!value_->is_object()) Fail("must be an object");
    auto it = value_->find(key);
    // There is no value to point at, so the parent's is passed instead; Fail uses just the path,
    // which then names the absent field, as in "sections.easy.areas".
    if (it == value_->end()) Child(key, *value_).Fail("is missing");
    return Child(key, *it);
  }
  // A field that is present but null counts as present, so it goes on to its reader and is refused
  // there instead of being taken as left out.
  bool Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

  // Rejects any field not in `known`, so that a misspelt field is not silently ignored.
  void OnlyFields(std::initializer_list<std::string_view> known) const {
    if (!value_->is_object()) Fail("must be an object");
    for (const auto& [key, v] : value_->items()) {
      bool found = false;
      for (auto k : known) found = found || k == key;
      if (!found) Child(key, v).Fail("is not a known field");
    }
  }

  // Indices in the path count from 0, so the third layout is reported as "coursesLevels[2]".
  std::vector<Node> Items() const {
    if (!value_->is_array()) Fail("must be a list");
    std::vector<Node> out;
    for (std::size_t i = 0; i < value_->size(); ++i)
      out.emplace_back(file_, path_ + "[" + std::to_string(i) + "]", (*value_)[i]);
    return out;
  }
  // The json type keeps its keys sorted, so entries come in alphabetical order, not in file order.
  // Of two faulty sections the alphabetically first is the one reported.
  std::vector<std::pair<std::string, Node>> Entries() const {
    if (!value_->is_object()) Fail("must be an object");
    std::vector<std::pair<std::string, Node>> out;
    for (const auto& [key, v] : value_->items()) out.emplace_back(key, Child(key, v));
    return out;
  }
  // The same place under a more telling name, such as a layout's own name.
  Node Named(const std::string& name) const {
    // Fields read from the result carry the name along, as in: coursesLevels[2] "Bends".path. The
    // value stays the same.
    return Node(file_, path_ + " \"" + name + "\"", *value_);
  }

  std::string Text() const {
    if (!value_->is_string()) Fail("must be a text");
    std::string s = value_->get<std::string>();
    if (s.empty()) Fail("must not be empty");
    return s;
  }
  // Depends on how the number is written: 3 is accepted, while 3.0 is stored by the parser as
  // floating point and refused.
  int Int() const {
    if (!value_->is_number_integer()) Fail("must be a whole number");
    auto v = value_->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) Fail("is out of range");
    return static_cast<int>(v);
  }
  // Accepts whole and fractional numbers alike. Magnitudes above a million are refused too, which
  // keeps the squares and distances later worked out from anchors well within a float.
  float Number() const {
    if (!value_->is_number()) Fail("must be a number");
    double d = value_->get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1.0e6) Fail("must be a finite number");
    return static_cast<float>(d);
  }
  // Both ends are allowed. The value is rounded to float before the comparison, so a limit written
  // in the file as 0.05 equals the 0.05f given here and passes.
  float Between(float low, float high) const {
    float v = Number();
    if (v < low || v > high)
      Fail("must be from " + Format(low) + " to " + Format(high) + " (is " + Format(v) + ")");
    return v;
  }
  // A number so small that it becomes 0 as a float is refused as well, since the test runs after
  // the conversion.
  float Positive() const {
    float v = Number();
    if (!(v > 0)) Fail("must be above 0");
    return v;
  }

  // A stream drops trailing zeros, so messages say 0.5 where std::to_string would give 0.500000.
  static std::string Format(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

 private:
  // The root's children get no leading dot: "sections" first, then "sections.easy" below it.
  Node Child(const std::string& key, const json& v) const {
    return Node(file_, path_.empty() ? key : path_ + "." + key, v);
  }

  std::string file_;
  std::string path_;
  const json* value_;
};

// Failures to read or parse are thrown in the same form as a wrong field, with "(file)" or the
// line and column standing where the key path would be, so callers deal with one kind of error.
json ReadJson(const std::filesystem::path& path) {
  std::string text;
  std::string problem;
  if (!engine::ReadRegularFile(path, kLargestFile, text, problem))
    throw ContentFailure{{path.string(), "(file)", "cannot be read: " + problem}};
  engine::JsonInputError error;
  std::optional<json> doc = engine::ParseJsonInput(text, error);
  if (!doc)
    throw ContentFailure{
        {path.string(),
         "line " + std::to_string(error.line) + ", column " + std::to_string(error.column),
         "is not valid JSON (" + error.reason + ")"}};
  // The document lives inside the optional, so a plain return of *doc would copy the whole tree;
  // the move hands it over.
  return std::move(*doc);
}

// Read from the top of layouts.json before anything else and passed down to the readers, whose
// position limits depend on it.
struct Geometry {
  float spawnAreasDistance = 0;
  float roadWidth = 0;
};

float Lateral(const Node& node) {
  return node.Between(-kLateralLimit, kLateralLimit);
}

// Position along a spawn area, clear of its ends.
float Along(const Node& node, const Geometry& g) {
  return node.Between(kEdgeClearance, g.spawnAreasDistance - kEdgeClearance);
}

// Both fields are required. Callers have already checked that x is 0, so the length is limited by
// the reach from the middle of the road to one side.
CourseMover ReadMover(const Node& node) {
  node.OnlyFields({"movingLength", "movingSpeed"});
  CourseMover mover;
  mover.movingLength = node.Field("movingLength").Between(0.05f, kLateralLimit);
  mover.movingSpeed = node.Field("movingSpeed").Between(0.05f, 5.0f);
  return mover;
}

// The kind is settled first, because whether "single" is allowed depends on it. x is measured from
// the middle of the road and z from the start of the spawn area.
CourseAreaPlan ReadArea(const Node& node, const Geometry& g) {
  node.OnlyFields({"area", "x", "z", "single"});
  CourseAreaPlan area;
  Node kind = node.Field("area");
  std::string name = kind.Text();
  if (name == "gate")
    area.kind = CourseAreaKind::Gate;
  else if (name == "multiply")
    area.kind = CourseAreaKind::Multiply;
  else if (name == "obstacle")
    area.kind = CourseAreaKind::Obstacle;
  else
    kind.Fail("must be gate, multiply or obstacle");
  area.position.x = Lateral(node.Field("x"));
  Node z = node.Field("z");
  area.position.z = Along(z, g);
  // With areas 10 long the middle is 5, so z may be up to 4 or from 6 on; exactly 4 passes because
  // the comparison is strict. At the shortest length, 4, there is still room from 0.5 to 1 and
  // from 3 to 3.5.
  if (std::abs(area.position.z - g.spawnAreasDistance / 2) < kMiddleClearance)
    z.Fail("must keep " + Node::Format(kMiddleClearance) + " unit clear of the middle (" +
           Node::Format(g.spawnAreasDistance / 2) + "), where collectables stand");
  if (node.Has("single")) {
    if (area.kind == CourseAreaKind::Obstacle)
      node.Field("single").Fail("only gate and multiply areas can sweep");
    // The mover sets the area's x itself, sweeping about the middle of the road.
    if (area.position.x != 0)
      node.Field("x").Fail(
          "must be 0 on a sweeping area, which moves about the middle of the road");
    area.mover = ReadMover(node.Field("single"));
  }
  return area;
}

// Keyed by name for the lookup in ReadLayout. Each plan also carries its own name, because once
// copied into a layout it has lost its key and CheckBends still needs it for grouping and for
// messages.
std::map<std::string, SpawnAreaPlan> ReadSections(const Node& node, const Geometry& g) {
  std::map<std::string, SpawnAreaPlan> sections;
  for (const auto& [name, section] : node.Entries()) {
    section.OnlyFields({"areas"});
    SpawnAreaPlan plan;
    plan.section = name;
    auto areas = section.Field("areas").Items();
    if (areas.empty()) section.Field("areas").Fail("must hold at least one area");
    for (const Node& area : areas) plan.areas.push_back(ReadArea(area, g));
    sections.emplace(name, std::move(plan));
  }
  if (sections.empty()) node.Fail("must hold at least one section");
  return sections;
}

// The change of heading at b: 0 when the three points lie on a line, 90 for a right-angled turn.
float BendDegrees(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c) {
  engine::Vec3 in = (b - a).Normalized(), out = (c - b).Normalized();
  // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos gives NaN.
  // The caller's "greater than" test is false for NaN, so without the clamp a full turn back could
  // slip through.
  float cosine = std::clamp(engine::Dot(in, out), -1.0f, 1.0f);
  return std::acos(cosine) * engine::kRad2Deg;
}

// Expects ReadLayout to have checked the number of spawn areas already. The returned path holds
// the authored anchors followed by the run-out.
CoursePathPlan ReadPath(const Node& node, const Geometry& g, int spawnAreas) {
  node.OnlyFields({"spawnableNumber", "anchors"});
  CoursePathPlan path;
  Node start = node.Field("spawnableNumber");
  path.spawnableNumber = start.Int();
  // A path point index, not an anchor count: each anchor is followed by two control points, so
  // anchors sit at points 0, 3, 6 and so on.
  if (path.spawnableNumber < 0 || path.spawnableNumber % 3 != 0)
    start.Fail("must be an anchor index: 0, 3, 6, ...");
  Node anchorsNode = node.Field("anchors");
  for (const Node& anchor : anchorsNode.Items()) {
    auto xz = anchor.Items();
    if (xz.size() != 2) anchor.Fail("must be [x, z]");
    path.anchors.push_back({xz[0].Number(), 0, xz[1].Number()});
  }
  // Spawn area k stands k anchors after the starting one. Starting at point 3 with five areas, the
  // last stands on anchor 1 + 5 = 6, and counting from anchor 0 that takes 7 anchors.
  const int needed = path.spawnableNumber / 3 + spawnAreas + 1;
  if (static_cast<int>(path.anchors.size()) < needed)
    anchorsNode.Fail("holds " + std::to_string(path.anchors.size()) + " anchors; its " +
                     std::to_string(spawnAreas) + " spawn areas from point " +
                     std::to_string(path.spawnableNumber) + " need at least " +
                     std::to_string(needed));
  // Indexing anchors 0 and 1 is in range because at least five spawn areas were demanded earlier,
  // which makes the needed count at least 6.
  if (path.anchors[0] != engine::Vec3{} || path.anchors[1].x != 0 || path.anchors[1].z <= 0)
    anchorsNode.Fail("must start at [0, 0] and head straight ahead to a second anchor [0, z]");
  for (std::size_t i = 1; i < path.anchors.size(); ++i) {
    // Measured straight from anchor to anchor; the curve between them can only be as long or
    // longer, so a spawn area fits before the next one starts. A gap equal to the area length is
    // accepted.
    float gap = engine::Distance(path.anchors[i - 1], path.anchors[i]);
    if (gap < g.spawnAreasDistance)
      anchorsNode.Fail("anchors " + std::to_string(i - 1) + " and " + std::to_string(i) + " are " +
                       Node::Format(gap) + " apart; spawn areas need " +
                       Node::Format(g.spawnAreasDistance));
    // The last authored anchor has no next one to turn towards, and needs no check since the
    // run-out goes on in the same heading.
    if (i + 1 < path.anchors.size() &&
        BendDegrees(path.anchors[i - 1], path.anchors[i], path.anchors[i + 1]) > kSharpestBend)
      anchorsNode.Fail("bends by more than " + Node::Format(kSharpestBend) + " degrees at anchor " +
                       std::to_string(i));
  }
  // Added after the checks, so the count and the messages above speak of authored anchors alone.
  // It must come before CheckBends, which needs a stretch of road beyond the last authored anchor.
  AddRunOut(path, g.spawnAreasDistance);
  return path;
}

// Distance along the path nearest to `p`, refined from a nearby guess: a few steps along the
// local direction converge on a gentle curve.
float NearestDistance(const engine::VertexPath& path, engine::Vec3 p, float guess) {
  // On a straight stretch the first step already lands: from a guess of 10 with the point 2 ahead,
  // s becomes 12 and the remaining steps add nothing. The clamp keeps s on the path near either
  // end.
  float s = guess;
  for (int i = 0; i < 4; ++i)
    s = std::clamp(s + engine::Dot(p - path.GetPointAtDistance(s), path.GetDirectionAtDistance(s)),
                   0.0f, path.length());
  return s;
}

// Spawn areas are shuffled, so every section may stand on any of the anchors: on each, everything
// in it (and the collectables in its middle) must stay close to its place across the road.
void CheckBends(const Node& node, const CourseLayoutPlan& layout, const Geometry& g) {
  // Needs layout.path to be set, run-out included. When the last spawn area stands on the last
  // authored anchor, the control point after it exists only because the run-out continues the
  // curve.
  const engine::BezierPath bezier = CourseBezierPath(*layout.path);
  const engine::VertexPath path(bezier, 0.25f);
  // A layout may list one section several times; the copies are identical, so each name is tried
  // once per anchor. The pointers refer into the layout, which does not change during the call.
  std::map<std::string, const SpawnAreaPlan*> sections;
  for (const SpawnAreaPlan& area : layout.spawnAreas) sections.emplace(area.section, &area);
  const int count = static_cast<int>(layout.spawnAreas.size());
  // Starts at 1 because the first spawn area stands one anchor after the starting point. Six areas
  // made from four different sections give 24 pairings to try.
  for (int k = 1; k <= count; ++k) {
    const int point = layout.path->spawnableNumber + 3 * k;
    const engine::Vec3 at = bezier.GetPoint(point);
    // The control point after an anchor lies in the direction the curve leaves it, so the area
    // faces along the road at its start.
    const engine::Quat facing = engine::Quat::LookRotation(bezier.GetPoint(point + 1) - at);
    const float atDistance = path.GetClosestDistanceAlongPath(at);
    for (const auto& [name, area] : sections) {
      std::vector<std::pair<engine::Vec3, std::string>> places;
      for (const CourseAreaPlan& a : area->areas)
        places.push_back({a.position, a.kind == CourseAreaKind::Obstacle ? "obstacle area"
                                      : a.kind == CourseAreaKind::Gate   ? "gate area"
                                                                         : "multiply area"});
      // Tested along with the authored places because a collectable may be put in the middle of a
      // spawn area whatever its section holds.
      places.push_back({{kCollectableSide, 0, g.spawnAreasDistance / 2}, "collectable place"});
      for (const auto& [local, what] : places) {
        const engine::Vec3 world = at + facing * local;
        // An area begins at its anchor and runs forward, so the anchor's distance plus the local z
        // is already close to the answer, which the few refining steps rely on.
        const float d = NearestDistance(path, world, atDistance + local.z);
        const float across =
            engine::Dot(world - path.GetPointAtDistance(d), path.GetNormalAtDistance(d));
        // Only the change of place counts, not the distance from the middle. Something authored at
        // x 0.5 that ends up 0.75 across has drifted 0.25 and is refused.
        const float drift = std::abs(across - local.x);
        if (drift > kBendDrift)
          node.Fail("bends too sharply for its spawn areas: the " + what + " of section \"" + name +
                    "\" at z " + Node::Format(local.z) + " would stand " + Node::Format(drift) +
                    " off its place across the road on anchor " + std::to_string(point / 3) +
                    " (at most " + Node::Format(kBendDrift) + ")");
      }
    }
  }
}

// How far the layout list's builder may draw: entry 0 serves course level 0 only (and level 1
// in the longer list), every other entry may serve course level 5 and above, where the gem
// needs a fifth different spawn area.
int MinimumSpawnAreas(std::size_t index) {
  return index == 0 ? kMinimumSpawnAreas : kMinimumSpawnAreasFromLevel5;
}

// Copies the named sections into the layout, then checks counts before the path, since ReadPath
// builds on the minimum number of spawn areas. Every problem found after the name is read carries
// that name.
CourseLayoutPlan ReadLayout(const Node& raw, std::size_t index, bool mayBeCurved,
                            const std::map<std::string, SpawnAreaPlan>& sections,
                            const Geometry& g) {
  raw.OnlyFields({"name", "sections", "path"});
  CourseLayoutPlan layout;
  layout.name = raw.Field("name").Text();
  Node node = raw.Named(layout.name);
  for (const Node& entry : node.Field("sections").Items()) {
    std::string name = entry.Text();
    auto it = sections.find(name);
    if (it == sections.end()) entry.Fail("names no section \"" + name + "\"");
    // A copy, so naming a section twice gives two spawn areas, and its gate areas count twice
    // towards the minimum.
    layout.spawnAreas.push_back(it->second);
  }
  const int spawnAreas = static_cast<int>(layout.spawnAreas.size());
  const int minimum = MinimumSpawnAreas(index);
  if (spawnAreas < minimum)
    node.Fail(
        "has " + std::to_string(spawnAreas) + " spawn areas; " +
        (index == 0 ? std::string("the first layout") : "a layout usable from course level 5") +
        " needs at least " + std::to_string(minimum));
  const int gates = layout.AreaCount(CourseAreaKind::Gate);
  if (gates < kMinimumGateAreas)
    node.Fail("has " + std::to_string(gates) + " gate areas; a layout needs at least " +
              std::to_string(kMinimumGateAreas));
  // A layout that is drawn only for straight courses may still have a path, and it is then checked
  // as strictly as the others.
  if (node.Has("path")) {
    layout.path = ReadPath(node.Field("path"), g, spawnAreas);
    CheckBends(node.Field("path"), layout, g);
  } else if (mayBeCurved) {
    node.Fail("has no path; it can be drawn for a curved course, so it needs one");
  }
  return layout;
}

// Passes the position on to ReadLayout, because the rules differ by entry: the first one needs
// fewer spawn areas and, unless firstMayBeCurved, no path.
std::vector<CourseLayoutPlan> ReadLayoutList(const Node& node, bool firstMayBeCurved,
                                             const std::map<std::string, SpawnAreaPlan>& sections,
                                             const Geometry& g) {
  auto items = node.Items();
  if (items.size() < static_cast<std::size_t>(kMinimumLayouts))
    node.Fail("holds " + std::to_string(items.size()) + " layouts; the builder needs at least " +
              std::to_string(kMinimumLayouts));
  std::vector<CourseLayoutPlan> layouts;
  for (std::size_t i = 0; i < items.size(); ++i)
    layouts.push_back(ReadLayout(items[i], i, i > 0 || firstMayBeCurved, sections, g));
  return layouts;
}

struct ItemName {
  std::string_view name;
  CourseItemKind kind;
};
// Serves both the lookup and the list of choices in the error message, so a kind added here is
// accepted and shown at once. The kind is spelt "colour gate" while the field that goes with it is
// "color".
constexpr ItemName kItemNames[] = {
    {"addition gate", CourseItemKind::AdditionGate},
    {"subtraction gate", CourseItemKind::SubtractionGate},
    {"multiplication gate", CourseItemKind::MultiplicationGate},
    {"division gate", CourseItemKind::DivisionGate},
    {"colour gate", CourseItemKind::ColorGate},
    {"money", CourseItemKind::Money},
    {"key", CourseItemKind::Key},
    {"gem", CourseItemKind::Gem},
    {"hand skin", CourseItemKind::HandSkin},
    {"card back skin", CourseItemKind::CardBackSkin},
    {"static obstacle", CourseItemKind::StaticObstacle},
    {"spike obstacle", CourseItemKind::SpikeObstacle},
    {"jump obstacle", CourseItemKind::JumpObstacle},
    {"dynamic obstacle", CourseItemKind::DynamicObstacle},
};

// Gates whose value is an amount. ReadItem requires the value where values are authored and
// refuses it where they are drawn.
bool IsValueGate(CourseItemKind k) {
  return k == CourseItemKind::AdditionGate || k == CourseItemKind::SubtractionGate;
}
// Gates whose value is a factor, which may be left out in either kind of course.
bool IsFactorGate(CourseItemKind k) {
  return k == CourseItemKind::MultiplicationGate || k == CourseItemKind::DivisionGate;
}
bool IsGate(CourseItemKind k) {
  return IsValueGate(k) || IsFactorGate(k) || k == CourseItemKind::ColorGate;
}
bool IsSided(CourseItemKind k) {
  return k == CourseItemKind::StaticObstacle || k == CourseItemKind::SpikeObstacle ||
         k == CourseItemKind::JumpObstacle;
}

// Each field that belongs to certain kinds is either read for those kinds or refused for the rest,
// so nothing authored is dropped without a word. A new kind has to be considered in each of the
// branches below.
CourseItemPlan ReadItem(const Node& node, bool valuesAuthored, const Geometry& g) {
  node.OnlyFields({"item", "x", "z", "value", "color", "side", "variant", "moving"});
  CourseItemPlan item;
  Node kindNode = node.Field("item");
  std::string name = kindNode.Text();
  bool known = false;
  for (const auto& entry : kItemNames)
    if (entry.name == name) {
      item.kind = entry.kind;
      known = true;
    }
  if (!known) {
    std::string all;
    for (const auto& entry : kItemNames) all += (all.empty() ? "" : ", ") + std::string(entry.name);
    kindNode.Fail("must be one of: " + all);
  }
  // Reports at the field itself, not at the item, so the message points to what has to be removed.
  auto forbid = [&](const char* field, const char* why) {
    if (node.Has(field)) node.Field(field).Fail(why);
  };
  item.position.x = node.Has("x") ? Lateral(node.Field("x")) : 0.0f;
  // Unlike an area in a layout, an item may stand in the middle of its spawn area, and does so by
  // default. The default needs no range check: at the shortest length, 4, it is 2, well inside 0.5
  // to 3.5.
  item.position.z = node.Has("z") ? Along(node.Field("z"), g) : g.spawnAreasDistance / 2;
  if (IsValueGate(item.kind)) {
    if (valuesAuthored)
      item.value = node.Field("value").Positive();
    else
      forbid("value", "is drawn from the course value on a preset course; leave it out");
  } else if (IsFactorGate(item.kind)) {
    // The default of 2 matches the factor that SpawnMultiplicationGates gives on generated
    // courses.
    item.value = node.Has("value") ? node.Field("value").Between(1.1f, 10.0f) : 2.0f;
  } else {
    forbid("value", "only value, multiplication and division gates carry a value");
  }
  if (item.kind == CourseItemKind::ColorGate) {
    Node color = node.Field("color");
    std::string c = color.Text();
    if (c == "Silver")
      item.color = 0;
    else if (c == "Gold")
      item.color = 1;
    else if (c == "Diamond")
      item.color = 2;
    else
      color.Fail("must be Silver, Gold or Diamond");
  } else {
    forbid("color", "only colour gates have a colour");
  }
  if (IsSided(item.kind)) {
    Node side = node.Field("side");
    std::string s = side.Text();
    if (s != "left" && s != "right") side.Fail("must be left or right");
    item.right = s == "right";
  } else {
    forbid("side", "only static, spike and jump obstacles stand on a side");
  }
  if (item.kind == CourseItemKind::StaticObstacle || item.kind == CourseItemKind::DynamicObstacle) {
    if (node.Has("variant")) {
      item.variant = node.Field("variant").Int();
      if (item.variant < 0) node.Field("variant").Fail("must not be negative");
    }
  } else {
    forbid("variant", "only static and dynamic obstacles come in variants");
  }
  if (node.Has("moving")) {
    if (!IsGate(item.kind)) node.Field("moving").Fail("only gates can sweep");
    // A gate without an x has 0 and passes. A nonzero x can only have come from the field, so
    // looking it up again for the message cannot fail as missing.
    if (item.position.x != 0)
      node.Field("x").Fail(
          "must be 0 on a sweeping gate, which moves about the middle of the road");
    item.mover = ReadMover(node.Field("moving"));
  }
  return item;
}

AuthoredCoursePlan ReadAuthoredCourse(const Node& raw, bool valuesAuthored, const Geometry& g) {
  raw.OnlyFields({"name", "spawnAreas"});
  AuthoredCoursePlan course;
  course.name = raw.Field("name").Text();
  Node node = raw.Named(course.name);
  auto areas = node.Field("spawnAreas").Items();
  if (areas.size() < 2) node.Field("spawnAreas").Fail("must hold at least 2 spawn areas");
  for (const Node& area : areas) {
    area.OnlyFields({"items"});
    AuthoredSpawnAreaPlan plan;
    // An empty list is accepted and gives a bare stretch of road.
    for (const Node& item : area.Field("items").Items())
      plan.items.push_back(ReadItem(item, valuesAuthored, g));
    course.spawnAreas.push_back(std::move(plan));
  }
  if (course.ItemCount(CourseItemKind::AdditionGate) == 0)
    node.Fail("has no addition gate; a course must give the card something to gain");
  return course;
}

// Sets no minimum, so a presets file with an empty list is valid; ReadFirstCourses adds its own
// limits on the count.
std::vector<AuthoredCoursePlan> ReadAuthoredList(const Node& node, bool valuesAuthored,
                                                 const Geometry& g) {
  std::vector<AuthoredCoursePlan> courses;
  for (const Node& item : node.Items())
    courses.push_back(ReadAuthoredCourse(item, valuesAuthored, g));
  return courses;
}

std::vector<AuthoredCoursePlan> ReadFirstCourses(const Node& node, bool exactCount,
                                                 const Geometry& g) {
  auto courses = ReadAuthoredList(node, true, g);
  // With exactCount set, both 2 and 4 courses end here, with the message naming the exact number;
  // the range check below is for the linear list, which may hold 1 to 3.
  if (exactCount && courses.size() != static_cast<std::size_t>(kFirstCourseLevels))
    node.Fail("holds " + std::to_string(courses.size()) + " courses; levels 1 to " +
              std::to_string(kFirstCourseLevels) + " need exactly " +
              std::to_string(kFirstCourseLevels));
  if (courses.empty() || courses.size() > static_cast<std::size_t>(kFirstCourseLevels))
    node.Fail("must hold 1 to " + std::to_string(kFirstCourseLevels) +
              " courses (first courses run on levels 1 to " + std::to_string(kFirstCourseLevels) +
              ", which are never curved)");
  return courses;
}

std::shared_ptr<CourseContent> Read(const std::filesystem::path& dir) {
  auto content = std::make_shared<CourseContent>();
  {
    const auto file = dir / "layouts.json";
    const json doc = ReadJson(file);
    Node root(file.string(), "", doc);
    root.OnlyFields({"spawnAreasDistance", "roadWidth", "sections", "coursesLevels",
                     "increasedDurationCoursesLevels"});
    Geometry g;
    // The other checks lean on this lower limit: it leaves room on both sides of the middle
    // clearance and keeps the step in AddRunOut above 0.
    g.spawnAreasDistance = root.Field("spawnAreasDistance").Between(4, 40);
    // At least 1.7: the full reach of 0.75 to each side plus 0.1 of road beyond it.
    g.roadWidth = root.Field("roadWidth").Between(2 * kLateralLimit + 0.2f, 6);
    content->spawnAreasDistance = g.spawnAreasDistance;
    content->roadWidth = g.roadWidth;
    auto sections = ReadSections(root.Field("sections"), g);
    content->coursesLevels = ReadLayoutList(root.Field("coursesLevels"), false, sections, g);
    // The longer list serves course level 1 with its first entry, which may be curved.
    content->increasedDurationCoursesLevels =
        ReadLayoutList(root.Field("increasedDurationCoursesLevels"), true, sections, g);
  }
  // Rebuilt from the stored values because the first one ended with its block; items in the next
  // two files are held to the same area length.
  Geometry g{content->spawnAreasDistance, content->roadWidth};
  {
    const auto file = dir / "first_courses.json";
    const json doc = ReadJson(file);
    Node root(file.string(), "", doc);
    root.OnlyFields({"firstCourses", "firstLinearCourses"});
    content->firstCourses = ReadFirstCourses(root.Field("firstCourses"), true, g);
    content->firstLinearCourses = ReadFirstCourses(root.Field("firstLinearCourses"), false, g);
  }
  {
    const auto file = dir / "presets.json";
    const json doc = ReadJson(file);
    Node root(file.string(), "", doc);
    root.OnlyFields({"customPresets"});
    // False because CustomLevelGeneration shares the course value out among preset gates, so
    // amounts in the file would be overwritten.
    content->customLevelsPresets = ReadAuthoredList(root.Field("customPresets"), false, g);
  }
  return content;
}

}  // namespace

void AddRunOut(CoursePathPlan& path, float spawnAreasDistance) {
  // Recorded before anything is added, so that authored anchors can still be told from the
  // run-out. A second call on the same path would count the first run-out as authored.
  path.authoredAnchors = static_cast<int>(path.anchors.size());
  // A heading needs two anchors.
  if (path.anchors.size() < 2) return;
  const engine::Vec3 last = path.anchors.back();
  const engine::Vec3 heading = (last - path.anchors[path.anchors.size() - 2]).Normalized();
  // The extra half step rounds the length to the nearest whole number of steps. With areas of 30
  // the added anchors lie at 30, 60 and 90, since 90 is below 95; with areas of 35 they stop at
  // 70. The step must be above 0 or the loop would not end.
  for (float run = spawnAreasDistance; run < kCourseRunOutLength + spawnAreasDistance / 2;
       run += spawnAreasDistance)
    path.anchors.push_back(last + heading * run);
}

int CourseLayoutPlan::AreaCount(CourseAreaKind kind) const {
  int n = 0;
  for (const auto& spawnArea : spawnAreas)
    for (const auto& area : spawnArea.areas) n += area.kind == kind;
  return n;
}

int AuthoredCoursePlan::ItemCount(CourseItemKind kind) const {
  int n = 0;
  for (const auto& spawnArea : spawnAreas)
    for (const auto& item : spawnArea.items) n += item.kind == kind;
  return n;
}

// Exactly one of the two results is set. Only ContentFailure is caught; any other exception, such
// as running out of memory, passes on to the caller.
CourseContentLoad ReadCourseContent(const std::filesystem::path& coursesDir) {
  try {
    return {Read(coursesDir), std::nullopt};
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

CourseContentLoad LoadCourseContent(const std::filesystem::path& assetsDir) {
  return ReadCourseContent(assetsDir / "courses");
}

}  // namespace deckrunner
