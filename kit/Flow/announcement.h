// The bar's announcement of the copy that just joined the Flow: shown once,
// by the first bar update after it joined, left alone while that copy still
// waits, and taken away once it was pasted, skipped or removed, the Flow went
// off or copy feedback was switched off. Pure.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/engine/flow_entry.h"

namespace tavilune::kit::Announcement {

struct State {
  std::optional<std::string> entryID;  // the copy to announce
  bool due = false;                    // it joined and was not announced yet
  bool operator==(const State&) const = default;
};

struct Show {
  core::EntryView entry;
  bool operator==(const Show&) const = default;
};
struct Hide {
  bool operator==(const Hide&) const = default;
};
// The copy was announced already: the bar stays as it is.
struct Leave {
  bool operator==(const Leave&) const = default;
};
using Step = std::variant<Show, Hide, Leave>;

struct Outcome {
  State state;
  Step step;
  bool operator==(const Outcome&) const = default;
};

struct Facts {
  bool copyFeedbackEnabled = true;
  bool flowOn = false;
  const std::vector<core::EntryView>& views;
};

// A copy or item joined: the next update announces it.
State joined(std::string id);
Outcome update(const State& state, const Facts& facts);

}  // namespace tavilune::kit::Announcement
