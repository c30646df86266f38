// Copies and piles made up for the cards' tests, pictures and benchmarks.
#pragma once

#include <cstdint>
#include <string>

#include "kit/Interface/pile_layout.h"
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

// A laid-out pile of one 400 × 40 card, "card-1", 10 to 50 points above the bar.
inline PileLayout oneCardLaidOut() {
  PileLayout made;
  made.capsule = PileLayout::capsuleFor(PileScene{}, PileMetrics::standard());
  made.slots.push_back(PileSlot{.id = "card-1",
                                .role = {PileSlot::Role::Rim{}},
                                .frame = {10, -50, 400, 40},
                                .hit = PileHit{PileHit::Place{"card-1"}}});
  return made;
}

}  // namespace tavilune::kit::testing
