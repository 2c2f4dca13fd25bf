#pragma once

#include <string>

#include "cards/art/canvas.h"
#include "cards/card_data.h"

namespace deckrunner {

// What a card character looks like, worked out from its names: the species from the card's name,
// the details of each form from the level's character name, and its size and ornaments from the
// level and rarity. The card portrait and the fighting character are both made from it.
struct CreatureLook {
  enum class Body { Round, Pear, Tall, Wide, Blob, Ghost };
  enum class Crest {
    None,
    Pointy,
    RoundEars,
    LongEars,
    Horns,
    CurledHorns,
    Antennae,
    Leaves,
    Flame,
    Fin,
    Cap,
    Spikes
  };
  enum class Mouth { Smile, Open, Fangs, Beak, Snout, Grin };
  enum class Tail { None, Thin, Fluffy, Flame, Spiky, Fish, Wisp };
  enum class Pattern { None, Spots, Stripes, Belly };

  engine::Color body;
  engine::Color belly;
  engine::Color accent;
  engine::Color eye;
  engine::Color outline;
  Body shape = Body::Round;
  Crest crest = Crest::None;
  Mouth mouth = Mouth::Smile;
  Tail tail = Tail::None;
  Pattern pattern = Pattern::None;
  int eyes = 2;
  bool bigEyes = false;
  bool angry = false;
  bool wings = false;
  bool mask = false;
  bool ball = false;      // basketball players carry a ball
  bool headband = false;  // and sometimes a sweatband
  float size = 1.0f;      // 0.6 on the first level up to 1.0 on the last
  int ornaments = 0;      // rarity index: 0 none ... 5 crown, aura and sparkles
};

CreatureLook DescribeCreature(const std::string& cardName, const std::string& characterName,
                              CardType type, int levelIndex, int levelCount, int rarityIndex);

// Paints the creature standing inside the rectangle.
void PaintCreature(Canvas& canvas, const CreatureLook& look, float x, float y, float w, float h);

}  // namespace deckrunner
