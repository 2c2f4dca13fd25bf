#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cards/card_catalogue.h"

namespace deckrunner {

// What is wrong with a card content file: the file, the place in it and the problem.
struct CardContentError {
  std::string file;
  std::string entry;
  std::string problem;

  // "file: entry: problem"
  std::string Message() const;
};

// The outcome of reading the card content: the catalogue, or the first problem found.
struct CardCatalogueLoad {
  std::shared_ptr<CardCatalogue> catalogue;
  std::optional<CardContentError> error;

  explicit operator bool() const { return catalogue != nullptr; }
};

// Reads and checks the card content in `cardsDir` (catalogue.json and the files it names) and
// returns the catalogue without art: card data, substitution pairs, look settings, and the
// authored colour materials (per-level colour frames, posters) without textures.
CardCatalogueLoad ReadCardCatalogue(const std::filesystem::path& cardsDir);

// Reads and checks the card content under `assetsDir`/cards, then paints every card's look.
// This is the start-up entry point: on an error the program reports the message and stops.
CardCatalogueLoad LoadCardCatalogue(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
