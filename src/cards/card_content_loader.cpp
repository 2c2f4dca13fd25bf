/*
 * Reads the card catalogue from the JSON files of one folder and rejects it at the first problem
 * found. ReadAll starts at catalogue.json, takes the look settings, then the four type files,
 * checks them against one another, and last reads the substitutions and builds the default frames.
 * The readers walk the documents through Node, whose checks throw a ContentFailure naming file,
 * place and problem; ReadCardCatalogue catches it and returns it as a value. LoadCardCatalogue
 * adds the painting, so what the readers build holds plain colours and no pictures.
 */
#include "cards/card_content_loader.h"

#include <cmath>
#include <set>
#include <utility>

#include "cards/card_art.h"
#include "cards/rarity.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_tree.h"

namespace deckrunner {
namespace {

// Thrown inside the reader only; the public functions turn it into an error value.
struct ContentFailure {
  CardContentError error;
};

// Indexed by CardType, so the order must follow the enum. Type files and substitutions are both
// checked against these names.
constexpr std::array<std::string_view, kCardTypeCount> kTypeNames = {"Basketball", "Beast",
                                                                     "Monster", "Linear"};
constexpr std::array<std::string_view, 6> kFramePatterns = {"plain",  "studs", "stripes",
                                                            "zigzag", "dots",  "stars"};
// The card art writes powers with at most three digits.
constexpr int kMaximumPower = 999;
constexpr int kMinimumLevels = 3;
// The whole catalogue is well under a megabyte; a file near this size is a mistake.
constexpr std::size_t kLargestFile = 16 * engine::kMebibyte;

// A place in one JSON document: the file, the document and the value there. The path of keys and
// indices that names the place is only worked out for a message, so reading costs no text.
class Node {
 public:
  // `file` and `tree` outlive every node of the document.
  Node(const std::string& file, const engine::JsonTree& tree)
      : file_(&file), tree_(&tree), value_(engine::JsonTree::kRoot) {}

  // Does not return, which is why the readers go on without a branch for the failed case: past a
  // check that calls it, the value is known to have passed.
  [[noreturn]] void Fail(const std::string& problem) const { FailAt("", problem); }

  const std::string& file() const { return *file_; }

  // A missing field is reported at the path it would have had. The check for an object comes
  // first, so a value of the wrong kind is not reported as a missing field.
  Node Field(std::string_view key) const {
    if (!tree_->IsObject(value_)) Fail("must be an object");
    std::optional<engine::JsonTree::Index> member = tree_->Find(value_, key);
    if (!member) FailAt(key, "is missing");
    return Child(*member);
  }
  // Does not check that this is an object; the callers have run OnlyFields on the node first,
  // which does.
  bool Has(std::string_view key) const { return tree_->Find(value_, key).has_value(); }

  // Rejects any field not in `known`, so that a misspelt field is not silently ignored. Of
  // several, the first in name order is reported, so the message does not hang on the order the
  // fields are written in.
  void OnlyFields(std::initializer_list<std::string_view> known) const {
    if (!tree_->IsObject(value_)) Fail("must be an object");
    std::optional<engine::JsonTree::Index> unknown;
    engine::JsonTree::Index m = tree_->FirstChild(value_);
    for (engine::JsonTree::Index n = 0; n < tree_->Size(value_); ++n, m = tree_->NextSibling(m)) {
      const std::string_view key = tree_->Key(m);
      bool found = false;
      for (auto k : known) found = found || k == key;
      if (!found && (!unknown || key < tree_->Key(*unknown))) unknown = m;
    }
    if (unknown) Child(*unknown).Fail("is not a known field");
  }

  std::vector<Node> Items() const {
    if (!tree_->IsArray(value_)) Fail("must be a list");
    std::vector<Node> out;
    out.reserve(tree_->Size(value_));
    engine::JsonTree::Index e = tree_->FirstChild(value_);
    for (engine::JsonTree::Index n = 0; n < tree_->Size(value_); ++n, e = tree_->NextSibling(e))
      out.push_back(Child(e));
    return out;
  }
  std::vector<Node> Items(std::size_t exactly) const {
    auto items = Items();
    if (items.size() != exactly) Fail("must hold exactly " + std::to_string(exactly) + " entries");
    return items;
  }

  // The result is a view, so callers that keep the text past the document copy it into a
  // std::string.
  std::string_view Text() const {
    if (!tree_->IsString(value_)) Fail("must be a text");
    std::string_view s = tree_->Text(value_);
    if (s.empty()) Fail("must not be empty");
    return s;
  }
  bool Bool() const {
    if (!tree_->IsBool(value_)) Fail("must be true or false");
    return tree_->Bool(value_);
  }
  int Int() const {
    if (!tree_->IsInteger(value_)) Fail("must be a whole number");
    // Read at 64 bits first, so 3000000000 is reported as out of range instead of changing its
    // value when narrowed.
    std::int64_t v = tree_->Integer(value_);
    if (v < INT32_MIN || v > INT32_MAX) Fail("is out of range");
    return static_cast<int>(v);
  }
  float Number() const {
    if (!tree_->IsNumber(value_)) Fail("must be a number");
    double d = tree_->Number(value_);
    // The bound lies just under the largest float, about 3.4e38, so the narrowing below cannot
    // overflow.
    if (!std::isfinite(d) || std::abs(d) > 3.0e38) Fail("must be a finite number");
    return static_cast<float>(d);
  }
  float NonNegative() const {
    float v = Number();
    if (v < 0) Fail("must not be negative");
    return v;
  }
  engine::Color Colour() const {
    // A value that is no text becomes an empty view, which the length check below turns down with
    // the same message as a badly written colour.
    std::string_view s = tree_->IsString(value_) ? tree_->Text(value_) : std::string_view{};
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      Fail("must be a colour written #rrggbb or #rrggbbaa");
    // Alpha keeps its 1 when the text has six digits. The length check leaves whole pairs, so s[i
    // + 1] exists: #ff8000 gives 255, 128 and 0, thus 1, 0.502 and 0.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
      int hi = hex(s[i]), lo = hex(s[i + 1]);
      if (hi < 0 || lo < 0) Fail("must be a colour written #rrggbb or #rrggbbaa");
      channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }

 private:
  Node Child(engine::JsonTree::Index v) const {
    Node child = *this;
    child.value_ = v;
    return child;
  }
  // Fails at this place, or at its field `key` when one is given.
  [[noreturn]] void FailAt(std::string_view key, const std::string& problem) const {
    // Without a key the place itself is named. A key is joined on with a dot, except at the top
    // level, where a missing `types` reads just `types`.
    std::string path = tree_->PathOf(value_);
    if (!key.empty()) path += (path.empty() ? "" : ".") + std::string(key);
    throw ContentFailure{{*file_, path.empty() ? "(top level)" : path, problem}};
  }

  const std::string* file_;
  const engine::JsonTree* tree_;
  engine::JsonTree::Index value_;
};

// A file name given in catalogue.json: a plain name inside the cards folder.
std::filesystem::path ContentFile(const Node& node, const std::filesystem::path& dir) {
  std::string name(node.Text());
  std::filesystem::path p(name);
  // A name with a folder part, such as sub/a.json or ../a.json, has a parent path. Plain . and ..
  // have none, so they are compared by name.
  if (p.is_absolute() || p.has_parent_path() || name == "." || name == "..")
    node.Fail("must be a file name in the cards folder");
  return dir / p;
}

engine::JsonTree ReadJson(const std::filesystem::path& path) {
  std::string text;
  std::string problem;
  if (!engine::ReadRegularFile(path, kLargestFile, text, problem))
    throw ContentFailure{{path.string(), "(file)", "cannot be read: " + problem}};
  engine::JsonInputError error;
  // Text that does not parse has no path of keys yet, so the error names the line and column as
  // its place.
  std::optional<engine::JsonTree> doc = engine::JsonTree::Read(std::move(text), error);
  if (!doc)
    throw ContentFailure{
        {path.string(),
         "line " + std::to_string(error.line) + ", column " + std::to_string(error.column),
         "is not valid JSON (" + error.reason + ")"}};
  return std::move(*doc);
}

// Sets the colour and no picture. PaintColourFrames takes a missing picture as the sign that a
// card's own frame is still unpainted.
engine::MaterialPtr ColourMaterial(std::string name, engine::Color color) {
  auto material = std::make_shared<engine::Material>(std::move(name), "Card");
  material->color = color;
  return material;
}

CardLevelData ReadLevel(const Node& node, int index, float previousPrice) {
  node.OnlyFields({"characterName", "rarity", "cardLevel", "cardPower", "cardPrice",
                   "cardEnvironmentType", "colorFrames"});
  CardLevelData level;
  level.characterName = node.Field("characterName").Text();
  Node rarity = node.Field("rarity");
  level.rarity = rarity.Text();
  if (RRarity::Index(level.rarity) < 0)
    rarity.Fail("must be Common, Uncommon, Rare, Epic, Legendary or Heirloom");
  Node cardLevel = node.Field("cardLevel");
  level.cardLevel = cardLevel.Int();
  // The file states the level's number although the position implies it, so a level left out or
  // moved is caught here. Counting starts at 0.
  if (level.cardLevel != index)
    cardLevel.Fail("must equal the level's position " + std::to_string(index));
  Node power = node.Field("cardPower");
  level.cardPower = power.Int();
  // The painted number lists start at power 1, so a power of 0 would have no entry there.
  if (level.cardPower < 1 || level.cardPower > kMaximumPower)
    power.Fail("must be from 1 to " + std::to_string(kMaximumPower));
  Node price = node.Field("cardPrice");
  level.cardPrice = price.NonNegative();
  if (index == 0 && level.cardPrice != 0) price.Fail("must be 0 on level 0");
  // Strictly rising: prices 0, 100, 100 fail on level 2. Level 1 must cost more than 0, since
  // level 0 is free.
  if (index > 0 && !(level.cardPrice > previousPrice))
    price.Fail("must be above the previous level's price");
  Node environment = node.Field("cardEnvironmentType");
  auto type = ParseEnvironmentType(environment.Text());
  if (!type)
    environment.Fail("must be Buildings, Clouds, Forest, Sea, Lava, Desert, Bamboo, Snow or Clear");
  level.cardEnvironmentType = *type;
  // Optional: without it the level's own list stays empty. When the field is present, an empty
  // list is an error.
  if (node.Has("colorFrames")) {
    auto frames = node.Field("colorFrames").Items();
    if (frames.empty() || frames.size() > 8)
      node.Field("colorFrames").Fail("must hold 1 to 8 colours");
    for (std::size_t i = 0; i < frames.size(); ++i)
      level.colorFrameMaterials.push_back(
          ColourMaterial("Color Frame " + std::to_string(i + 1), frames[i].Colour()));
  }
  return level;
}

CardDataPtr ReadCard(const Node& node, CardType type, int index) {
  node.OnlyFields({"id", "cardName", "streamPrice", "isCardPreUnlocked", "levels"});
  auto card = std::make_shared<CardData>();
  CardInformation& info = card->cardInformation;
  info.cardType = type;
  Node id = node.Field("id");
  info.ID = id.Int();
  // `index` is the place in the type list, or for a replacement the id of the card it stands in
  // for, so a replacement must carry its original's id.
  if (info.ID != index) id.Fail("must equal the card's position " + std::to_string(index));
  info.cardName = node.Field("cardName").Text();
  info.streamPrice = node.Field("streamPrice").NonNegative();
  info.isCardPreUnlocked = node.Field("isCardPreUnlocked").Bool();
  Node levels = node.Field("levels");
  auto items = levels.Items();
  if (items.size() < static_cast<std::size_t>(kMinimumLevels))
    levels.Fail("must hold at least " + std::to_string(kMinimumLevels) + " levels");
  float previous = 0;
  card->cardLevelData.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    card->cardLevelData.push_back(ReadLevel(items[i], static_cast<int>(i), previous));
    previous = card->cardLevelData.back().cardPrice;
  }
  return card;
}

CardDatasType ReadType(const std::filesystem::path& path, CardType type) {
  engine::JsonTree doc = ReadJson(path);
  // Node keeps the address of this string and of `doc`, so both are named locals that live until
  // the list is returned. Whatever goes into the list must be copied out of them.
  const std::string file = path.string();
  Node root(file, doc);
  root.OnlyFields({"cardType", "themeRewardPoster", "cards"});
  Node typeName = root.Field("cardType");
  // Catches type files listed in the wrong order in catalogue.json, as the expected type comes
  // from the position there.
  if (typeName.Text() != kTypeNames[static_cast<std::size_t>(type)])
    typeName.Fail("must be " + std::string(kTypeNames[static_cast<std::size_t>(type)]) +
                  ": the type lists go Basketball, Beast, Monster, Linear");
  CardDatasType list;
  Node poster = root.Field("themeRewardPoster");
  poster.OnlyFields({"title", "color"});
  // The title is stored as the material's name, which PaintCardLooks later hands to ThemePoster
  // with the colour.
  list.themeRewardPoster =
      ColourMaterial(std::string(poster.Field("title").Text()), poster.Field("color").Colour());
  Node cards = root.Field("cards");
  auto items = cards.Items();
  if (items.empty()) cards.Fail("must hold at least one card");
  list.cardsData.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    list.cardsData.push_back(ReadCard(items[i], type, static_cast<int>(i)));
  return list;
}

// The first three types share their shape: the new-card scan takes its bounds from one of them.
void CheckSameShape(const std::vector<CardDatasType>& lists,
                    const std::vector<std::string>& files) {
  const auto& reference = lists[0].cardsData;
  // Linear, at index 3, is left out and may have its own number of cards and levels.
  for (std::size_t t = 1; t < 3; ++t) {
    const auto& cards = lists[t].cardsData;
    if (cards.size() != reference.size())
      throw ContentFailure{
          {files[t], "cards",
           "must hold " + std::to_string(reference.size()) + " cards, as many as " + files[0]}};
    // The card counts are equal by now, so one index is valid in both lists. The place is spelled
    // by hand, as the documents are gone once ReadType returns.
    for (std::size_t c = 0; c < cards.size(); ++c)
      if (cards[c]->cardLevelData.size() != reference[c]->cardLevelData.size())
        throw ContentFailure{{files[t], "cards[" + std::to_string(c) + "].levels",
                              "must hold " + std::to_string(reference[c]->cardLevelData.size()) +
                                  " levels, as many as card " + std::to_string(c) + " of " +
                                  files[0]}};
  }
}

// A linear character's levels rise through the rarities and never fall back.
void CheckRisingRarities(const CardDatasType& linear, const std::string& file) {
  for (std::size_t c = 0; c < linear.cardsData.size(); ++c) {
    const auto& levels = linear.cardsData[c]->cardLevelData;
    // Equal neighbours pass: Common, Common, Rare is accepted, while Rare, Uncommon fails on the
    // second. ReadLevel has turned down unknown rarities, so no index here is negative.
    for (std::size_t i = 1; i < levels.size(); ++i)
      if (RRarity::Index(levels[i].rarity) < RRarity::Index(levels[i - 1].rarity))
        throw ContentFailure{
            {file, "cards[" + std::to_string(c) + "].levels[" + std::to_string(i) + "].rarity",
             "must not be below the previous level's rarity"}};
  }
}

void ReadSubstitutions(const std::filesystem::path& path, CardCatalogue& catalogue) {
  engine::JsonTree doc = ReadJson(path);
  const std::string file = path.string();
  Node root(file, doc);
  root.OnlyFields({"substitutions"});
  for (const Node& pair : root.Field("substitutions").Items()) {
    pair.OnlyFields({"cardType", "id", "replacement"});
    Node typeNode = pair.Field("cardType");
    std::string typeName(typeNode.Text());
    int type = -1;
    for (int t = 0; t < kCardTypeCount; ++t)
      if (kTypeNames[static_cast<std::size_t>(t)] == typeName) type = t;
    if (type < 0) typeNode.Fail("must be Basketball, Beast, Monster or Linear");
    const auto& list = catalogue.androidCardsDataList[static_cast<std::size_t>(type)].cardsData;
    Node idNode = pair.Field("id");
    int id = idNode.Int();
    // Checked before the cast, which would turn -1 into a huge index.
    if (id < 0 || id >= static_cast<int>(list.size()))
      idNode.Fail("must name a card of the " + typeName + " list");
    CardDataPtr original = list[static_cast<std::size_t>(id)];
    Node replacementNode = pair.Field("replacement");
    CardDataPtr replacement = ReadCard(replacementNode, static_cast<CardType>(type), id);
    // The replacement takes over the original's saved record, so its levels must line up.
    if (replacement->cardLevelData.size() != original->cardLevelData.size())
      replacementNode.Field("levels").Fail("must hold as many levels as the card it replaces");
    catalogue.noPokemonReplacement.push_back({original, replacement});
  }
}

void ReadLookSettings(const Node& root, CardCatalogue& catalogue) {
  CardLookStyle& style = catalogue.style;
  Node looks = root.Field("rarityLooks");
  looks.OnlyFields({"Common", "Uncommon", "Rare", "Epic", "Legendary", "Heirloom"});
  // Goes by RRarity::all and not by the file's order, so entry r of the style is the look of
  // rarity index r. A rarity left out fails in Field.
  for (std::size_t r = 0; r < RRarity::all.size(); ++r) {
    Node look = looks.Field(std::string(RRarity::all[r]));
    look.OnlyFields({"background", "frame", "accent", "text"});
    auto background = look.Field("background").Items(2);
    // Follows the field order of RarityLook; the first background colour is the top.
    style.rarities[r] = {background[0].Colour(), background[1].Colour(),
                         look.Field("frame").Colour(), look.Field("accent").Colour(),
                         look.Field("text").Colour()};
  }
  // The order of the sets in the file counts: the first serves levels 0, 6, 12 and so on.
  for (const Node& set : root.Field("colorFrameSets").Items(6)) {
    set.OnlyFields({"pattern", "silver", "gold", "diamond"});
    Node pattern = set.Field("pattern");
    std::string name(pattern.Text());
    bool known = false;
    for (auto p : kFramePatterns) known = known || p == name;
    if (!known) pattern.Fail("must be plain, studs, stripes, zigzag, dots or stars");
    style.colorFrameSets.push_back({name,
                                    {set.Field("silver").Colour(), set.Field("gold").Colour(),
                                     set.Field("diamond").Colour()}});
  }
  for (const Node& c : root.Field("wholeCardColors").Items(3))
    catalogue.wholeCardColors.push_back(c.Colour());
  Node back = root.Field("cardBack");
  back.OnlyFields({"colors", "emblem"});
  auto backColors = back.Field("colors").Items(2);
  style.backTop = backColors[0].Colour();
  style.backBottom = backColors[1].Colour();
  style.backEmblem = back.Field("emblem").Colour();
}

// One frame set per six levels, repeated for as many levels as the longest card has, so that
// entry L and entry L mod 6 name the same frames.
void BuildDefaultFrames(CardCatalogue& catalogue) {
  static constexpr std::array<const char*, 3> kColourNames = {"Silver", "Gold", "Diamond"};
  // One material per set and colour. Copying a set into the list below copies pointers, so levels
  // 0 and 6 share their materials and one painting serves both.
  std::vector<CardMaterialData> sets;
  for (const ColorFrameSet& set : catalogue.style.colorFrameSets) {
    CardMaterialData data;
    for (std::size_t k = 0; k < set.colors.size(); ++k)
      data.colorFrames.push_back(ColourMaterial(
          std::string("Color Frame ") + kColourNames[k] + " " + set.pattern, set.colors[k]));
    sets.push_back(std::move(data));
  }
  std::size_t longest = 0;
  for (const auto& list : catalogue.androidCardsDataList)
    for (const auto& card : list.cardsData) longest = std::max(longest, card->cardLevelData.size());
  for (const auto& pair : catalogue.noPokemonReplacement)
    longest = std::max(longest, pair.replacement->cardLevelData.size());
  // Not shorter than the sets, so that each set has an entry for PaintColourFrames to paint. A
  // longest card of 8 levels gives 8 entries, the last two repeating sets 0 and 1; one of 4 levels
  // still gives 6.
  for (std::size_t level = 0; level < std::max(longest, sets.size()); ++level)
    catalogue.cardMaterialDataPerLevel.push_back(sets[level % sets.size()]);
}

std::shared_ptr<CardCatalogue> ReadAll(const std::filesystem::path& dir) {
  auto catalogue = std::make_shared<CardCatalogue>();
  std::filesystem::path cataloguePath = dir / "catalogue.json";
  engine::JsonTree doc = ReadJson(cataloguePath);
  const std::string file = cataloguePath.string();
  Node root(file, doc);
  root.OnlyFields(
      {"types", "substitutions", "rarityLooks", "colorFrameSets", "wholeCardColors", "cardBack"});
  ReadLookSettings(root, *catalogue);
  std::vector<std::string> files;
  // Exactly four entries, taken by position: the entry at t is read as CardType t. Their paths are
  // kept for the messages of the two checks below.
  auto types = root.Field("types").Items(kCardTypeCount);
  for (int t = 0; t < kCardTypeCount; ++t) {
    std::filesystem::path path = ContentFile(types[static_cast<std::size_t>(t)], dir);
    files.push_back(path.string());
    catalogue->androidCardsDataList.push_back(ReadType(path, static_cast<CardType>(t)));
  }
  CheckSameShape(catalogue->androidCardsDataList, files);
  CheckRisingRarities(catalogue->androidCardsDataList[static_cast<std::size_t>(CardType::Linear)],
                      files[3]);
  // May be left out, in which case there are no pairs. It follows the type lists, since its ids
  // are looked up in them.
  if (root.Has("substitutions"))
    ReadSubstitutions(ContentFile(root.Field("substitutions"), dir), *catalogue);
  BuildDefaultFrames(*catalogue);
  // Starts clear and without a mask; PaintShared fills in the picture.
  catalogue->wholeCardColorMaterial = ColourMaterial("Whole Card Color", engine::Color::Clear());
  catalogue->wholeCardColorMaterial->transparent = true;
  return catalogue;
}

}  // namespace

std::string CardContentError::Message() const {
  return file + ": " + entry + ": " + problem;
}

// Returns either a catalogue or an error, not both. The catalogue is still unpainted, which is
// enough for checking the content.
CardCatalogueLoad ReadCardCatalogue(const std::filesystem::path& cardsDir) {
  try {
    return {ReadAll(cardsDir), std::nullopt};
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  } catch (const std::exception& e) {
    // Other exceptions, such as memory running out, have no place in a document and are reported
    // against the folder.
    return {nullptr, CardContentError{cardsDir.string(), "(folder)", e.what()}};
  }
}

CardCatalogueLoad LoadCardCatalogue(const std::filesystem::path& assetsDir) {
  CardCatalogueLoad load = ReadCardCatalogue(assetsDir / "cards");
  // A failed load is passed on as it is, with its error and no catalogue to paint.
  if (load.catalogue) PaintCardLooks(*load.catalogue);
  return load;
}

}  // namespace deckrunner
