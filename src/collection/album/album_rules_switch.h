#pragma once

// The character switch scan, a template over the ownership test so that the rule can be checked
// without a save.

namespace deckrunner::album {

template <class Owned>
std::optional<CharacterPlace> SwitchTarget(const std::vector<int>& charactersPerType, int type,
                                           int id, bool isNext, Owned owned) {
  const int types = static_cast<int>(charactersPerType.size());
  auto count = [&](int t) { return t >= 0 && t < types ? charactersPerType[t] : 0; };
  if (isNext) {
    for (int t = type; t < types; ++t)
      for (int c = 0; c < count(t); ++c)
        if (!(t == type && c <= id) && owned(t, c)) return CharacterPlace{t, c, false};
    for (int t = 0; t < types; ++t)
      for (int c = 0; c < count(t); ++c)
        if (owned(t, c)) return CharacterPlace{t, c, true};
  } else {
    for (int t = type; t >= 0; --t)
      for (int c = count(t) - 1; c >= 0; --c)
        if (!(t == type && c >= id) && owned(t, c)) return CharacterPlace{t, c, false};
    for (int t = types - 1; t >= 0; --t)
      for (int c = count(t) - 1; c >= 0; --c)
        if (owned(t, c)) return CharacterPlace{t, c, true};
  }
  return std::nullopt;
}

}  // namespace deckrunner::album
