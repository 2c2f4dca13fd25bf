// What the card catalogue costs at start-up as it grows: reading its JSON alone (as the loader
// reads it), reading and checking it into card data, and that plus making every level's look,
// for the authored catalogue and for one ten times as large (each card copied under new names, as
// more content would be).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cards/card_art.h"
#include "cards/card_content_loader.h"
#include "platform/storage/json_tree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A copy of the cards folder whose type lists hold `factor` times as many cards.
fs::path GrownCatalogue(const fs::path& cards, int factor) {
  fs::path into =
      fs::temp_directory_path() /
      ("deckrunner-catalogue-bench-" + std::to_string(factor) + "-" + std::to_string(::getpid()));
  fs::remove_all(into);
  fs::copy(cards, into);
  json catalogue = json::parse(ReadText(into / "catalogue.json"));
  for (const auto& name : catalogue["types"]) {
    fs::path path = into / name.get<std::string>();
    json content = json::parse(ReadText(path));
    json grown = json::array();
    for (int round = 0; round < factor; ++round)
      for (json card : content["cards"]) {
        card["id"] = grown.size();
        if (round > 0) {
          const std::string suffix = " " + std::to_string(round + 1);
          card["cardName"] = card["cardName"].get<std::string>() + suffix;
          for (auto& level : card["levels"])
            level["characterName"] = level["characterName"].get<std::string>() + suffix;
        }
        grown.push_back(std::move(card));
      }
    content["cards"] = std::move(grown);
    std::ofstream(path, std::ios::binary) << content.dump(1);
  }
  return into;
}

// The authored cards folder and its tenfold copy, removed when the program ends.
struct Catalogues {
  fs::path authored = fs::path(DR_ASSETS_DIR) / "cards";
  fs::path tenfold = GrownCatalogue(authored, 10);
  ~Catalogues() {
    std::error_code ignored;
    fs::remove_all(tenfold, ignored);
  }
};

const fs::path& Cards(int factor) {
  static const Catalogues catalogues;
  return factor == 1 ? catalogues.authored : catalogues.tenfold;
}

void ParseOnly(benchmark::State& state) {
  const fs::path& dir = Cards(static_cast<int>(state.range(0)));
  std::vector<std::string> texts;
  for (const auto& entry : fs::directory_iterator(dir)) texts.push_back(ReadText(entry.path()));
  for (auto _ : state)
    for (const std::string& text : texts) {
      engine::JsonInputError error;
      benchmark::DoNotOptimize(engine::JsonTree::Read(text, error));
    }
}
BENCHMARK(ParseOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void ReadCatalogue(benchmark::State& state) {
  const fs::path& dir = Cards(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(deckrunner::ReadCardCatalogue(dir));
}
BENCHMARK(ReadCatalogue)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void LoadCatalogue(benchmark::State& state) {
  const fs::path dir = Cards(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    deckrunner::CardCatalogueLoad load = deckrunner::ReadCardCatalogue(dir);
    if (load.catalogue) deckrunner::PaintCardLooks(*load.catalogue);
    benchmark::DoNotOptimize(load);
  }
}
BENCHMARK(LoadCatalogue)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
