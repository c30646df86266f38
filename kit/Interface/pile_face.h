// What the bar capsule and every card of the open pile share but the layout
// does not hold: the Flow's state, the end zone's offer, the hit under the
// pointer, the find query, the split chooser and the dimmed commands.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "kit/Interface/pile_commands.h"
#include "kit/Interface/pile_scene.h"
#include "kit/Interface/pile_slot.h"

namespace tavilune::kit {

struct PileFace {
  // What the bar's end zone offers.
  struct End {
    struct PasteNext {
      bool enabled = true;
      friend bool operator==(const PasteNext&, const PasteNext&) = default;
    };
    // The Flow came to its end and shows its done copies.
    struct StartOver {
      friend bool operator==(const StartOver&, const StartOver&) = default;
    };
    std::variant<PasteNext, StartOver> value = PasteNext{};

    static End pasteNext(bool enabled) { return {PasteNext{enabled}}; }
    static End startOver() { return {StartOver{}}; }
    friend bool operator==(const End&, const End&) = default;
  };

  bool flowOn = true;
  End end{};
  std::string nextWord = "Paste Next";
  std::optional<PileHit> hover{};
  // Present (maybe empty) while finding; none otherwise.
  std::optional<std::string> query{};
  int64_t found = 0;
  int64_t waiting = 0;
  std::optional<PileScene::Split> split{};
  // Listed but doing nothing: dimmed, and a press on one is ignored.
  std::set<LidCommand> unbuiltCommands{};
  std::optional<PileScene::Explained> explainedWords{};
  std::set<CardAction> disabledActions{};
  // False while the bar's own find field shows the query over the card.
  bool drawsQuery = true;

  // Whether the pointer is over `hit`.
  bool hovers(const PileHit& hit) const { return hover && *hover == hit; }
  // The query when there is something to find.
  const std::string* finding() const { return query && !query->empty() ? &*query : nullptr; }

  friend bool operator==(const PileFace&, const PileFace&) = default;
};

}  // namespace tavilune::kit
