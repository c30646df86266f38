#include "kit/Flow/announcement.h"

#include <algorithm>

namespace tavilune::kit::Announcement {

State joined(std::string id) { return State{.entryID = std::move(id), .due = true}; }

Outcome update(const State& state, const Facts& facts) {
  const auto waiting = [&state](const core::EntryView& view) {
    return view.id == *state.entryID && !view.consumed && !view.skipped;
  };
  const auto found = facts.copyFeedbackEnabled && facts.flowOn && state.entryID
                         ? std::find_if(facts.views.begin(), facts.views.end(), waiting)
                         : facts.views.end();
  if (found == facts.views.end()) return {State{}, Hide{}};
  if (!state.due) return {state, Leave{}};
  return {State{.entryID = state.entryID, .due = false}, Show{*found}};
}

}  // namespace tavilune::kit::Announcement
