#include "kit/Flow/announcement.h"

#include <algorithm>

namespace tavilune::kit::Announcement {

State joined(std::string id) { return State{.entryID = std::move(id), .due = true}; }

Outcome update(const State& state, const Facts& facts) {
  const auto waiting = [&state](const core::EntryView& view) {
    return view.id == *state.entryID && !view.consumed && !view.skipped;
  };
  // From the end: the copy that just joined is almost always the last, so a
  // long Flow is not walked for it. Ids are unique, so the order finds the same.
  const auto found = facts.copyFeedbackEnabled && facts.flowOn && state.entryID
                         ? std::find_if(facts.views.rbegin(), facts.views.rend(), waiting)
                         : facts.views.rend();
  if (found == facts.views.rend()) return {State{}, Hide{}};
  if (!state.due) return {state, Leave{}};
  return {State{.entryID = state.entryID, .due = false}, Show{*found}};
}

}  // namespace tavilune::kit::Announcement
