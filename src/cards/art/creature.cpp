/*
 * Works out how a card's creature looks from its names and paints that look on a canvas.
 * DescribeCreature seeds one generator from each name, draws a random look, lets keywords
 * overwrite parts of it, then applies card type, level and rarity. PaintCreature works from back
 * to front and shares one Painter, holding canvas, look and scale, with the helpers for crest,
 * face, ball and ornaments. Order matters in both halves: moving a random draw changes later
 * features, and moving a paint step changes what covers what.
 */
#include "cards/art/creature.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "cards/art/art_random.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec2;

// Case-sensitive substring search, so a word also matches inside a longer one: "Ember" is found in
// "Emberhoof", and lower-case entries such as "hoof" or "biter" catch the ends of compound names.
bool HasAny(const std::string& name, std::initializer_list<std::string_view> words) {
  for (auto w : words)
    if (name.find(w) != std::string::npos) return true;
  return false;
}

Color Hsv(float h, float s, float v) {
  // Callers pass hues outside 0 to 1, such as a belly at 0.01 - 0.04 = -0.03. fmod keeps the sign,
  // so one turn is added, giving 0.97.
  h = std::fmod(h, 1.0f);
  if (h < 0) h += 1.0f;
  float i = std::floor(h * 6.0f), f = h * 6.0f - i;
  float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  // i is the sixth of the colour wheel and f the position inside it: hue 0.55 gives 3.3, so sector
  // 3 with f 0.3. The modulo folds a product that rounds up to 6 back to sector 0, which is the
  // same red.
  switch (static_cast<int>(i) % 6) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// Hue hints for names that suggest a colour, so a fire creature is warm and a sea one is blue.
float HueFor(const std::string& name, ArtRandom& random) {
  // The first matching group wins, so order decides for names with several hints: "Ember Reef" is
  // warm because this group is tested before the sea words.
  if (HasAny(name, {"Ember", "Cinder", "Blaze", "Magma", "Sun", "Flame", "Lava", "Inferno",
                    "Volcano", "Scorch"}))
    return random.Range(0.0f, 0.08f);
  if (HasAny(name, {"Tide", "Reef", "Wave", "Tsunami", "Abyss", "Fin", "Shell", "Sea"}))
    return random.Range(0.52f, 0.6f);
  if (HasAny(name, {"Frost", "Snow", "Sleet", "Blizzard", "Glacier", "Aurora"}))
    return random.Range(0.5f, 0.56f);
  if (HasAny(name, {"Fern", "Moss", "Thorn", "Bramble", "Grove", "Gator", "Croc", "Goo", "Slime",
                    "Ooze", "Hopper", "Toad", "Frog", "Tadpole"}))
    return random.Range(0.25f, 0.36f);
  if (HasAny(name, {"Volt", "Static", "Spark", "Thunder", "Storm", "Lightning", "Bee", "Buzzer",
                    "Hornet", "Zap"}))
    return random.Range(0.12f, 0.16f);
  if (HasAny(name, {"Wisp", "Ghoul", "Phantom", "Spectral", "Eclipse", "Wraith", "Hex", "Cursed",
                    "Galaxy", "Cosmic"}))
    return random.Range(0.72f, 0.8f);
  return random.Unit();
}

}  // namespace

CreatureLook DescribeCreature(const std::string& cardName, const std::string& characterName,
                              CardType type, int levelIndex, int levelCount, int rarityIndex) {
  using L = CreatureLook;
  // species is seeded by the card name, so its draws repeat across the card's levels, while form
  // changes with the character name.
  ArtRandom species(cardName);
  ArtRandom form(characterName);
  // Keywords are looked for in both names, so a word in one level's character name can alter that
  // form alone. The space stops a keyword from forming across the join.
  const std::string all = cardName + " " + characterName;
  L look;

  // The calls on each generator run in a fixed sequence; adding, removing or swapping one shifts
  // the values later features receive and so changes existing cards.
  float hue = HueFor(all, species);
  float saturation = species.Range(0.45f, 0.75f);
  look.body = Hsv(hue, saturation, species.Range(0.7f, 0.9f));
  look.belly = Hsv(hue + species.Range(-0.04f, 0.04f), saturation * 0.35f, 0.97f);
  // Half a turn from the body hue for contrast, give or take 0.1: a body at 0.05 gets an accent
  // between 0.45 and 0.65.
  look.accent = Hsv(hue + 0.5f + form.Range(-0.1f, 0.1f), 0.7f, 0.9f);
  look.eye = Color::FromRgb(0x1b1b24);
  look.outline = Hsv(hue, saturation, 0.25f);

  // The casts rely on the order of the enums. This draw reaches Round, Pear, Tall and Wide; Blob
  // and Ghost come only from keywords below.
  look.shape = static_cast<L::Body>(species.Below(4));
  // Adding 1 skips None, so the draw covers Pointy to Antennae; the crests after those need a
  // keyword.
  look.crest = static_cast<L::Crest>(1 + form.Below(6));
  constexpr L::Mouth kEverydayMouths[] = {L::Mouth::Smile, L::Mouth::Open, L::Mouth::Fangs,
                                          L::Mouth::Snout};
  look.mouth = kEverydayMouths[form.Below(4)];
  look.tail = static_cast<L::Tail>(species.Below(3));
  look.pattern = static_cast<L::Pattern>(form.Below(4));
  look.eyes = 2;
  look.bigEyes = species.Chance(0.5f);
  // form is drawn from here only at rarity 3 and up, so its later draws, such as the headband, can
  // differ between rarities of the same name.
  look.angry = rarityIndex >= 3 && form.Chance(0.5f);

  // Named kinds keep their telltale features.
  if (HasAny(all, {"Goat", "Ram", "Bison", "Horned", "hoof", "Behemoth", "Brute"}))
    look.crest = L::Crest::CurledHorns;
  // These blocks run top to bottom and the last match wins for each field. A "Gator" gets spikes,
  // a spiky tail and fangs here, then the next block replaces the fangs with a grin.
  if (HasAny(all, {"Dino", "Rex", "Drake", "Dragon", "Wyrm", "Gator", "Croc", "Thorn"})) {
    look.crest = L::Crest::Spikes;
    look.tail = L::Tail::Spiky;
    look.mouth = L::Mouth::Fangs;
  }
  if (HasAny(all, {"Gator", "Croc", "Maw", "Chomper", "Gnasher", "biter", "Devourer"}))
    look.mouth = L::Mouth::Grin;
  if (HasAny(all, {"Owl", "Hawk", "Falcon", "Sparrow", "Robin", "Chick", "Roc", "Phoenix",
                   "Griffin", "Pip", "wing"})) {
    look.mouth = L::Mouth::Beak;
    look.wings = true;
    look.tail = L::Tail::Fluffy;
  }
  if (HasAny(all, {"Bee", "Buzzer", "Hornet", "Queen"})) {
    look.crest = L::Crest::Antennae;
    look.pattern = L::Pattern::Stripes;
    look.wings = true;
  }
  // Later blocks may replace part of this: "Toadstool" matches through "Toad" and keeps the wide
  // body, big eyes and grin, but the mushroom test below swaps the empty crest for a cap.
  if (HasAny(all, {"Frog", "Toad", "Tadpole", "Hopper", "Leaper"})) {
    look.shape = L::Body::Wide;
    look.bigEyes = true;
    look.mouth = L::Mouth::Grin;
    look.crest = L::Crest::None;
  }
  if (HasAny(all, {"Raccoon", "Bandit", "Raider", "Kit"})) {
    look.mask = true;
    look.crest = L::Crest::Pointy;
    look.tail = L::Tail::Fluffy;
    look.pattern = L::Pattern::Stripes;
  }
  if (HasAny(all,
             {"Mouse", "Ferret", "Weasel", "Badger", "Voltail", "Otter", "Pup", "Cub", "Lynx"}))
    look.crest = L::Crest::RoundEars;
  // Lynx is also in the round-ear list above; this line runs later, so a Lynx ends up with pointy
  // ears.
  if (HasAny(all, {"Lynx", "Paw", "Mane", "Hound", "Wolf"})) look.crest = L::Crest::Pointy;
  if (HasAny(all, {"Fern", "Moss", "Sprout", "Bramble", "Grove"})) look.crest = L::Crest::Leaves;
  if (HasAny(all, {"Ember", "Cinder", "Blaze", "Magma", "Sunfire", "Flame", "Inferno", "Flare"})) {
    look.crest = L::Crest::Flame;
    look.tail = L::Tail::Flame;
  }
  if (HasAny(all, {"Tide", "Reef", "Wave", "Tsunami", "Leviathan", "Fin", "Seal"})) {
    look.crest = L::Crest::Fin;
    look.tail = L::Tail::Fish;
  }
  if (HasAny(all, {"Goo", "Slime", "Ooze", "Gelatin", "Blob"})) {
    look.shape = L::Body::Blob;
    look.crest = L::Crest::None;
    look.tail = L::Tail::None;
  }
  // PaintCreature paints nothing for the Wisp tail, as the ghost body has its own ragged hem, but
  // the 3D fighter still gets a tail part.
  if (HasAny(all, {"Wisp", "Ghoul", "Phantom", "Wraith", "Spectral", "Candle", "Lantern"})) {
    look.shape = L::Body::Ghost;
    look.tail = L::Tail::Wisp;
    look.crest = L::Crest::Flame;
  }
  if (HasAny(all, {"Mushroom", "Spore", "Toadstool", "Fungal", "Mycelium", "Grumblecap"}))
    look.crest = L::Crest::Cap;
  if (HasAny(all, {"Sock", "Lint", "Laundry", "Closet", "Hamper", "Wardrobe"})) {
    look.shape = L::Body::Tall;
    look.pattern = L::Pattern::Stripes;
    // Gives 1 or 3 eyes, not 2, which also keeps the monster step below from changing the count
    // again.
    look.eyes = 1 + 2 * form.Below(2);
  }
  // Comes last among the keywords so that an egg loses the crest, tail and wings given by earlier
  // matches. Its mouth and eyes are kept.
  if (HasAny(all, {"Egg"})) {
    look.shape = L::Body::Round;
    look.crest = L::Crest::None;
    look.tail = L::Tail::None;
    look.wings = false;
    look.pattern = L::Pattern::Spots;
  }

  switch (type) {
    case CardType::Basketball:
      look.ball = true;
      look.headband = form.Chance(0.6f);
      break;
    case CardType::Monster:
      // An eye count already changed by a keyword is respected. Otherwise about 35% of monsters
      // change, split evenly between one eye and three.
      if (look.eyes == 2 && form.Chance(0.35f)) look.eyes = form.Chance(0.5f) ? 1 : 3;
      if (look.mouth == L::Mouth::Smile) look.mouth = L::Mouth::Fangs;
      break;
    default:
      break;
  }
  // Runs from 0 on the first level to 1 on the last. A card with one level counts as fully grown,
  // which also avoids dividing by zero.
  float progress =
      levelCount > 1 ? static_cast<float>(levelIndex) / static_cast<float>(levelCount - 1) : 1.0f;
  // With five levels the third has progress 0.5 and size 0.62 + 0.19 = 0.81.
  look.size = 0.62f + 0.38f * progress;
  look.ornaments = rarityIndex;
  return look;
}

namespace {

// Draws a shape in the outline colour slightly larger, then in its own colour.
struct Painter {
  // Canvas and look are held by reference, so a Painter must not outlive them; PaintCreature makes
  // one on its stack for a single painting.
  Canvas& c;
  const CreatureLook& look;
  float s;  // pixels per unit; the creature is about 100 units tall at full size

  void Ellipse(float x, float y, float rx, float ry, Color fill) const {
    // The outline is 1.6 units wide but at least one pixel, so it survives on small pictures: at s
    // = 0.5 the 0.8 is raised to 1.
    float o = std::max(1.0f, 1.6f * s);
    c.FillEllipse(x, y, rx + o, ry + o, look.outline);
    c.FillEllipse(x, y, rx, ry, fill);
  }
  // Pushes each corner o pixels away from the average of the corners and fills that larger copy
  // first as the outline. The sides move out by at most o, so long thin shapes get a thinner rim.
  // Needs at least one point for the average.
  void Polygon(const std::vector<Vec2>& points, Color fill) const {
    Vec2 centre{0, 0};
    for (const auto& p : points) centre += p;
    centre = centre / static_cast<float>(points.size());
    std::vector<Vec2> grown;
    float o = std::max(1.0f, 1.6f * s);
    for (const auto& p : points) {
      Vec2 d = p - centre;
      float l = d.Length();
      // A corner exactly on the average has no direction to move in and stays put, which avoids
      // dividing by zero.
      grown.push_back(l > 0 ? p + d * (o / l) : p);
    }
    c.FillPolygon(grown, look.outline);
    c.FillPolygon(points, fill);
  }
};

// Takes the head's centre and radius in pixels, with y growing downwards, so subtracting from hy
// moves up. Offsets are fractions of hr, which lets the same numbers fit heads of different sizes.
void PaintCrest(const Painter& p, float hx, float hy, float hr) {
  using C = CreatureLook::Crest;
  const CreatureLook& look = p.look;
  float s = p.s;
  switch (look.crest) {
    case C::None:
      break;
    case C::Pointy:
      for (float side : {-1.0f, 1.0f})
        p.Polygon({{hx + side * hr * 0.35f, hy - hr * 0.6f},
                   {hx + side * hr * 0.95f, hy - hr * 1.35f},
                   {hx + side * hr * 0.9f, hy - hr * 0.35f}},
                  look.body);
      break;
    case C::RoundEars:
      for (float side : {-1.0f, 1.0f}) {
        p.Ellipse(hx + side * hr * 0.75f, hy - hr * 0.75f, hr * 0.38f, hr * 0.38f, look.body);
        p.c.FillEllipse(hx + side * hr * 0.75f, hy - hr * 0.75f, hr * 0.2f, hr * 0.2f, look.belly);
      }
      break;
    case C::LongEars:
      for (float side : {-1.0f, 1.0f})
        p.Ellipse(hx + side * hr * 0.45f, hy - hr * 1.25f, hr * 0.2f, hr * 0.6f, look.body);
      break;
    case C::Horns:
    case C::CurledHorns: {
      // A tapering horn along a curve from the head outwards; curled horns bend back down.
      const bool curled = look.crest == C::CurledHorns;
      const Color bone = Lighter(look.accent, 0.55f);
      for (float side : {-1.0f, 1.0f}) {
        const Vec2 base{hx + side * hr * 0.35f, hy - hr * 0.7f};
        const Vec2 bend{hx + side * hr * 1.05f, hy - hr * 1.55f};
        const Vec2 tip = curled ? Vec2{hx + side * hr * 1.3f, hy - hr * 0.8f}
                                : Vec2{hx + side * hr * 0.85f, hy - hr * 1.5f};
        constexpr int kSteps = 8;
        // The whole horn is drawn in the outline colour before the bone colour goes on top. In a
        // single pass, each segment's dark edge would cut across the bone of the segment before
        // it.
        for (int pass = 0; pass < 2; ++pass)
          for (int i = 0; i < kSteps; ++i) {
            // A quadratic Bezier curve from base to tip, pulled towards bend without reaching it.
            // Halfway along a curled horn the point is about 0.94 hr out and 1.15 hr up, before it
            // drops to 0.8 hr up at the tip.
            auto at = [&](float t) {
              return base * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + tip * (t * t);
            };
            float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
            // The width tapers from 0.34 hr in the first segment to 0.13 hr in the last, where t0
            // is 7/8. The outline pass adds 1.2 units on each side.
            float thickness = hr * (0.34f - 0.24f * t0) + (pass == 0 ? 2.4f * s : 0.0f);
            p.c.Line(at(t0), at(t1), thickness, pass == 0 ? look.outline : bone);
          }
      }
      break;
    }
    case C::Antennae:
      for (float side : {-1.0f, 1.0f}) {
        p.c.Line({hx + side * hr * 0.25f, hy - hr * 0.8f}, {hx + side * hr * 0.6f, hy - hr * 1.45f},
                 std::max(1.5f, 2.2f * s), look.outline);
        p.Ellipse(hx + side * hr * 0.6f, hy - hr * 1.45f, 3.5f * s, 3.5f * s, look.accent);
      }
      break;
    case C::Leaves:
      p.Ellipse(hx - hr * 0.3f, hy - hr * 1.05f, hr * 0.22f, hr * 0.45f, Color::FromRgb(0x5fbf4a));
      p.Ellipse(hx + hr * 0.3f, hy - hr * 1.05f, hr * 0.22f, hr * 0.45f, Color::FromRgb(0x7fd65c));
      break;
    case C::Flame:
      p.Polygon({{hx - hr * 0.55f, hy - hr * 0.6f},
                 {hx - hr * 0.35f, hy - hr * 1.3f},
                 {hx - hr * 0.05f, hy - hr * 0.9f},
                 {hx + hr * 0.15f, hy - hr * 1.6f},
                 {hx + hr * 0.35f, hy - hr * 0.95f},
                 {hx + hr * 0.6f, hy - hr * 1.2f},
                 {hx + hr * 0.55f, hy - hr * 0.6f}},
                Color::FromRgb(0xff8a1f));
      p.c.FillPolygon({{hx - hr * 0.25f, hy - hr * 0.7f},
                       {hx + hr * 0.12f, hy - hr * 1.25f},
                       {hx + hr * 0.3f, hy - hr * 0.7f}},
                      Color::FromRgb(0xffe14a));
      break;
    case C::Fin:
      p.Polygon({{hx - hr * 0.3f, hy - hr * 0.8f},
                 {hx + hr * 0.1f, hy - hr * 1.55f},
                 {hx + hr * 0.45f, hy - hr * 0.75f}},
                look.accent);
      break;
    case C::Cap:
      p.Ellipse(hx, hy - hr * 0.75f, hr * 1.25f, hr * 0.6f, Color::FromRgb(0xd8363a));
      // Spots sit at -0.75, -0.25, 0.25 and 0.75 hr, and i % 2 alternates their height between 0.8
      // and 0.95 hr.
      for (int i = 0; i < 4; ++i)
        p.c.FillCircle(hx + (static_cast<float>(i) - 1.5f) * hr * 0.5f,
                       hy - hr * (0.8f + 0.15f * static_cast<float>(i % 2)), hr * 0.12f,
                       Color::White());
      break;
    case C::Spikes:
      for (int i = 0; i < 3; ++i) {
        float x = hx + (static_cast<float>(i) - 1.0f) * hr * 0.45f;
        p.Polygon({{x - hr * 0.18f, hy - hr * 0.8f},
                   {x, hy - hr * 1.3f},
                   {x + hr * 0.18f, hy - hr * 0.8f}},
                  look.accent);
      }
      break;
  }
}

void PaintFace(const Painter& p, float hx, float hy, float hr) {
  const CreatureLook& look = p.look;
  using M = CreatureLook::Mouth;
  float eyeY = hy - hr * 0.05f;
  float eyeR = hr * (look.bigEyes ? 0.27f : 0.18f);
  // The mask reaches 1.3 eye radii above and below the eye line and must come before the eyes, or
  // it would hide them.
  if (look.mask)
    p.c.FillRoundRect(hx - hr * 0.85f, eyeY - eyeR * 1.3f, hr * 1.7f, eyeR * 2.6f, eyeR,
                      Darker(look.body, 0.6f));
  auto eye = [&](float x) {
    p.c.FillEllipse(x, eyeY, eyeR, eyeR * 1.1f, Color::White());
    p.c.FillEllipse(x + eyeR * 0.15f, eyeY + eyeR * 0.1f, eyeR * 0.55f, eyeR * 0.65f, look.eye);
    p.c.FillCircle(x + eyeR * 0.35f, eyeY - eyeR * 0.25f, eyeR * 0.22f, Color::White());
    if (look.angry)
      p.c.Line({x - eyeR * 1.1f, eyeY - eyeR * 1.5f}, {x + eyeR * 0.9f, eyeY - eyeR * 1.0f},
               std::max(1.5f, eyeR * 0.35f), look.outline);
  };
  if (look.eyes == 1) {
    eye(hx);
  } else if (look.eyes == 3) {
    eye(hx - hr * 0.45f), eye(hx + hr * 0.45f);
    // The eye lambda reads eyeY by reference, so raising it for one call places the third eye 0.45
    // hr above the pair.
    float keep = eyeY;
    eyeY -= hr * 0.45f;
    eye(hx);
    eyeY = keep;
  } else {
    eye(hx - hr * 0.4f), eye(hx + hr * 0.4f);
  }
  float my = hy + hr * 0.45f;
  switch (look.mouth) {
    case M::Smile:
      p.c.FillEllipse(hx, my, hr * 0.3f, hr * 0.14f, look.outline);
      // A body-coloured ellipse hides the upper part of the dark one and leaves a crescent: at the
      // middle, dark shows only from 0.04 to 0.14 hr below my.
      p.c.FillEllipse(hx, my - hr * 0.06f, hr * 0.3f, hr * 0.1f, look.body);
      break;
    case M::Open:
      p.c.FillEllipse(hx, my, hr * 0.22f, hr * 0.16f, look.outline);
      p.c.FillEllipse(hx, my + hr * 0.06f, hr * 0.13f, hr * 0.07f, Color::FromRgb(0xe85a6a));
      break;
    case M::Fangs:
      p.c.FillEllipse(hx, my, hr * 0.32f, hr * 0.13f, look.outline);
      // The teeth end 0.2 hr below my while the mouth ends at 0.13, so their tips stick out over
      // the chin.
      for (float side : {-1.0f, 1.0f})
        p.c.FillTriangle({hx + side * hr * 0.22f, my - hr * 0.05f},
                         {hx + side * hr * 0.08f, my - hr * 0.05f},
                         {hx + side * hr * 0.15f, my + hr * 0.2f}, Color::White());
      break;
    case M::Beak:
      p.Polygon({{hx - hr * 0.2f, my - hr * 0.2f},
                 {hx + hr * 0.2f, my - hr * 0.2f},
                 {hx, my + hr * 0.15f}},
                Color::FromRgb(0xffb52e));
      break;
    case M::Snout:
      p.Ellipse(hx, my, hr * 0.35f, hr * 0.22f, look.belly);
      p.c.FillCircle(hx - hr * 0.12f, my - hr * 0.03f, hr * 0.05f, look.outline);
      p.c.FillCircle(hx + hr * 0.12f, my - hr * 0.03f, hr * 0.05f, look.outline);
      break;
    case M::Grin: {
      p.c.FillRoundRect(hx - hr * 0.6f, my - hr * 0.12f, hr * 1.2f, hr * 0.26f, hr * 0.12f,
                        look.outline);
      for (int i = 0; i < 5; ++i) {
        float x = hx - hr * 0.5f + static_cast<float>(i) * hr * 0.25f;
        p.c.FillTriangle({x - hr * 0.07f, my - hr * 0.1f}, {x + hr * 0.07f, my - hr * 0.1f},
                         {x, my + hr * 0.04f}, Color::White());
      }
      break;
    }
  }
}

void PaintBall(const Painter& p, float x, float y, float r) {
  p.Ellipse(x, y, r, r, Color::FromRgb(0xf07a1e));
  Color seam = Darker(Color::FromRgb(0xf07a1e), 0.65f);
  float t = std::max(1.0f, r * 0.12f);
  p.c.Line({x - r, y}, {x + r, y}, t, seam);
  p.c.Line({x, y - r}, {x, y + r}, t, seam);
  // One ellipse narrower than the ball supplies both curved side seams.
  p.c.StrokeEllipse(x, y, r * 0.55f, r * 0.98f, t, seam);
}

void PaintOrnaments(const Painter& p, float cx, float top, float bottom, float headX, float headY,
                    float hr) {
  const CreatureLook& look = p.look;
  if (look.ornaments >= 4) {  // legendary and heirloom wear a crown
    Color gold = Color::FromRgb(0xffd23c);
    float y = headY - hr * 1.0f;
    p.Polygon({{headX - hr * 0.5f, y + hr * 0.25f},
               {headX - hr * 0.5f, y - hr * 0.25f},
               {headX - hr * 0.25f, y},
               {headX, y - hr * 0.4f},
               {headX + hr * 0.25f, y},
               {headX + hr * 0.5f, y - hr * 0.25f},
               {headX + hr * 0.5f, y + hr * 0.25f}},
              gold);
    p.c.FillCircle(headX, y - hr * 0.05f, hr * 0.09f,
                   look.ornaments == 5 ? Color::FromRgb(0xe0284a) : look.accent);
  }
  if (look.ornaments >= 2) {  // rare and above sparkle
    // Seeded from rarity and horizontal position, so painting the same creature again in the same
    // rectangle puts the sparkles in the same spots instead of making them jump.
    ArtRandom random(static_cast<std::uint64_t>(look.ornaments) * 7919u +
                     static_cast<std::uint64_t>(cx * 13));
    int count = 2 + look.ornaments;
    for (int i = 0; i < count; ++i) {
      float x = cx + random.Range(-48.0f, 48.0f) * p.s;
      float y = random.Range(top, bottom);
      float r = random.Range(2.0f, 4.0f) * p.s;
      Color c = WithAlpha(Lighter(look.accent, 0.6f), 0.9f);
      // A four-pointed star: the tips lie 2 r from the centre and the corners between them are
      // pulled in to 0.5 r on each axis.
      p.c.FillPolygon({{x, y - r * 2},
                       {x + r * 0.5f, y - r * 0.5f},
                       {x + r * 2, y},
                       {x + r * 0.5f, y + r * 0.5f},
                       {x, y + r * 2},
                       {x - r * 0.5f, y + r * 0.5f},
                       {x - r * 2, y},
                       {x - r * 0.5f, y - r * 0.5f}},
                      c);
    }
  }
}

}  // namespace

// Each fill covers what is under it, so the order is aura, shadow, tail, wings, feet, body, arms,
// head, crest, face, headband, ball and ornaments. x and y are the rectangle's top left corner.
void PaintCreature(Canvas& canvas, const CreatureLook& look, float x, float y, float w, float h) {
  using B = CreatureLook::Body;
  using T = CreatureLook::Tail;
  // A hundred units fit the shorter side: 200 by 150 pixels at size 0.81 gives 1.5 * 0.81 = 1.215
  // pixels per unit. Smaller levels shrink towards the ground line, so they still stand on it.
  const float s = std::min(w, h) / 100.0f * look.size;
  Painter p{canvas, look, s};
  const float cx = x + w * 0.5f;
  const float ground = y + h - 4.0f;

  if (look.ornaments >= 3) {  // epic and above stand in a soft aura
    // Five faint ellipses share a centre, so the middle is covered five times and the rim once,
    // which softens the edge.
    for (int i = 5; i >= 1; --i)
      canvas.FillEllipse(cx, ground - 40 * s, (30 + 6.0f * static_cast<float>(i)) * s,
                         (34 + 6.0f * static_cast<float>(i)) * s,
                         WithAlpha(Lighter(look.accent, 0.5f), 0.07f));
  }
  canvas.FillEllipse(cx, ground, 30 * s, 5 * s, Color{0, 0, 0, 0.25f});

  // Body size and head place by shape.
  float bodyRx = 26, bodyRy = 24, bodyY = 26;
  bool separateHead = true;
  float headR = 20;
  // Sizes are in units. bodyY is the height of the body's centre above the ground, so bodyY -
  // bodyRy is the gap under it: 1 for Tall, 0 for Blob.
  switch (look.shape) {
    case B::Round:
      bodyRx = 30, bodyRy = 30, bodyY = 32, separateHead = false;
      break;
    case B::Pear:
      bodyRx = 27, bodyRy = 24, bodyY = 25, headR = 19;
      break;
    case B::Tall:
      bodyRx = 19, bodyRy = 30, bodyY = 31, headR = 17;
      break;
    case B::Wide:
      bodyRx = 36, bodyRy = 22, bodyY = 23, separateHead = false;
      break;
    case B::Blob:
      bodyRx = 34, bodyRy = 28, bodyY = 28, separateHead = false;
      break;
    case B::Ghost:
      // The body hangs 40 - 32 = 8 units up, and the hem painted further down fills that gap.
      bodyRx = 25, bodyRy = 32, bodyY = 40, separateHead = false;
      break;
  }
  const float by = ground - bodyY * s;
  const float headX = cx;
  // A separate head sinks into the body by 0.3 of its radius so that no gap shows at the neck: for
  // Pear its centre is 24 + 13.3 = 37.3 units above the body's. Otherwise the face sits slightly
  // above the body's middle.
  const float headY = separateHead ? by - (bodyRy + headR * 0.7f) * s : by - bodyRy * 0.2f * s;
  // Without a separate head this radius only sizes the face and its extras, for example 22 * 0.85
  // = 18.7 units for Wide.
  const float hr = (separateHead ? headR : std::min(bodyRx, bodyRy) * 0.85f) * s;

  // Behind the body: tail and wings.
  switch (look.tail) {
    case T::None:
      break;
    case T::Thin:
      // Like the other tails painted here, this one is rooted inside the body's ellipse, which is
      // painted later and hides the join.
      canvas.Line({cx + bodyRx * 0.7f * s, by + bodyRy * 0.4f * s},
                  {cx + (bodyRx + 18) * s, by - 10 * s}, std::max(2.0f, 4 * s), look.outline);
      p.Ellipse(cx + (bodyRx + 18) * s, by - 10 * s, 4 * s, 4 * s, look.accent);
      break;
    case T::Fluffy:
      p.Ellipse(cx + (bodyRx + 6) * s, by - 2 * s, 12 * s, 18 * s, look.body);
      break;
    case T::Flame:
      p.Polygon({{cx + bodyRx * 0.6f * s, by + 10 * s},
                 {cx + (bodyRx + 22) * s, by - 20 * s},
                 {cx + (bodyRx + 8) * s, by + 16 * s}},
                Color::FromRgb(0xff8a1f));
      break;
    case T::Spiky:
      p.Polygon({{cx + bodyRx * 0.5f * s, by + 4 * s},
                 {cx + (bodyRx + 26) * s, by + 16 * s},
                 {cx + bodyRx * 0.5f * s, by + 18 * s}},
                look.body);
      break;
    case T::Fish:
      p.Polygon({{cx + bodyRx * 0.7f * s, by + 8 * s},
                 {cx + (bodyRx + 16) * s, by - 6 * s},
                 {cx + (bodyRx + 16) * s, by + 22 * s}},
                look.accent);
      break;
    case T::Wisp:
      break;
  }
  if (look.wings)
    for (float side : {-1.0f, 1.0f})
      p.Polygon({{cx + side * bodyRx * 0.5f * s, by - 8 * s},
                 {cx + side * (bodyRx + 26) * s, by - 30 * s},
                 {cx + side * (bodyRx + 18) * s, by + 2 * s},
                 {cx + side * (bodyRx + 6) * s, by + 8 * s}},
                Lighter(look.accent, 0.35f));

  // Feet, then body.
  if (look.shape != B::Ghost && look.shape != B::Blob)
    for (float side : {-1.0f, 1.0f})
      p.Ellipse(cx + side * bodyRx * 0.5f * s, ground - 4 * s, 9 * s, 5 * s,
                Darker(look.body, 0.15f));
  if (look.shape == B::Ghost) {
    std::vector<Vec2> tail;
    // Seven points run left to right along the hem, the even ones 10 units above the ground and
    // the odd ones 2, which makes three hanging tips. The two points after the loop close the
    // shape behind the body's middle.
    for (int i = 0; i <= 6; ++i) {
      float t = static_cast<float>(i) / 6.0f;
      tail.push_back({cx - bodyRx * s + t * 2 * bodyRx * s, ground - ((i % 2) ? 2.0f : 10.0f) * s});
    }
    tail.push_back({cx + bodyRx * s, by});
    tail.push_back({cx - bodyRx * s, by});
    p.Polygon(tail, look.body);
  }
  if (look.shape == B::Blob) {
    for (int i = 0; i < 3; ++i)
      p.Ellipse(cx + (static_cast<float>(i) - 1) * bodyRx * 0.6f * s, ground - 4 * s, 7 * s, 5 * s,
                look.body);
  }
  p.Ellipse(cx, by, bodyRx * s, bodyRy * s, look.body);
  switch (look.pattern) {
    case CreatureLook::Pattern::None:
      break;
    case CreatureLook::Pattern::Belly:
      canvas.FillEllipse(cx, by + bodyRy * 0.25f * s, bodyRx * 0.6f * s, bodyRy * 0.6f * s,
                         look.belly);
      break;
    case CreatureLook::Pattern::Spots:
      // i % 3 picks the column and i / 3, an integer division, the row: three spots slightly above
      // the middle, then two lower ones in the left and middle columns.
      for (int i = 0; i < 5; ++i)
        canvas.FillCircle(cx + (static_cast<float>(i % 3) - 1) * bodyRx * 0.55f * s,
                          by + (static_cast<float>(i / 3) * 0.6f - 0.1f) * bodyRy * s, 4 * s,
                          WithAlpha(look.accent, 0.8f));
      break;
    case CreatureLook::Pattern::Stripes:
      for (int i = 0; i < 3; ++i)
        canvas.FillRoundRect(
            cx - bodyRx * 0.8f * s, by + (static_cast<float>(i) * 0.35f - 0.05f) * bodyRy * s,
            bodyRx * 1.6f * s, 4 * s, 2 * s, WithAlpha(Darker(look.body, 0.45f), 0.85f));
      break;
  }
  // Arms; a basketball player holds the ball in front.
  for (float side : {-1.0f, 1.0f})
    p.Ellipse(cx + side * (bodyRx - 2) * s, by + 2 * s, 6 * s, 11 * s, Darker(look.body, 0.08f));

  // Must come before the crest and face, which would otherwise disappear under the head.
  if (separateHead) p.Ellipse(headX, headY, hr, hr, look.body);
  PaintCrest(p, headX, headY, hr);
  PaintFace(p, headX, headY, hr);
  if (look.headband)
    canvas.FillRoundRect(headX - hr * 0.95f, headY - hr * 0.55f, hr * 1.9f, hr * 0.2f, hr * 0.1f,
                         look.accent);
  if (look.ball) PaintBall(p, cx + bodyRx * 0.55f * s, by + bodyRy * 0.35f * s, 11 * s);
  PaintOrnaments(p, cx, y + 6, ground - 20 * s, headX, headY, hr);
}

}  // namespace deckrunner
