// Copies and piles made up for the cards' tests, pictures and benchmarks.
#pragma once

#include <cstdint>
#include <string>

#include "kit/Interface/pile_scene.h"

namespace tavilune::kit::testing {

// A copy numbered `number`, its id made from the number.
inline PileItem numberedCopy(std::string title, int64_t number, ItemKind kind = ItemKind::text) {
  return PileItem{.id = "c" + std::to_string(number), .number = number, .kind = kind, .title = std::move(title)};
}

// `rows` single copies numbered from 2, all waiting.
inline PileScene pileOfCopies(int64_t rows) {
  PileScene scene;
  for (int64_t n = 2; n < rows + 2; ++n) scene.rows.emplace_back(numberedCopy("Copy " + std::to_string(n), n));
  scene.waiting = rows;
  return scene;
}

}  // namespace tavilune::kit::testing
