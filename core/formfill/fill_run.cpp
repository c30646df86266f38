// The bookkeeping of one fill run. Rows move only Waiting -> Filling -> Done,
// at most one row is Filling, and a stop is honoured before the next row.
#include "core/formfill/fill_run.h"

#include <algorithm>
#include <exception>

#include "base/check.h"

namespace tavilune::core {

namespace {

// A named function rather than a lambda, so that it can be handed directly to any_of and find_if
// as their predicate.
template <class Case>
bool holds(const FillRowState& state) {
  return std::holds_alternative<Case>(state);
}

// A row whose paste left the application: Undo Fill takes it back.
bool paste_left(const FillRowState& state) {
  // Checked and Sent both count as having left; a row still Filling does not, as it has no outcome
  // yet.
  const auto* done = std::get_if<fill_row_state::Done>(&state);
  return done != nullptr && !std::holds_alternative<fill_outcome::NotReached>(done->outcome);
}

}  // namespace

// Every public method runs its body through here. It is const so that reading and changing methods
// can share it, which is why the members are mutable. The plain auto return type hands results
// back by value, so no reference into the state outlives the lock.
template <class Body>
auto FillRun::locked(Body&& body) const {
  std::lock_guard lock(mutex_);
  // Once a body has thrown, each later call fails this check instead of working on a half-changed
  // state.
  TAVILUNE_CHECK(!poisoned_);
  // A call that leaves by an exception may have left the state half changed.
  struct Poison {
    bool& poisoned;
    // Counted on entry, so a call made while another exception is already unwinding is not blamed
    // for it: entering at 1 and leaving at 1 is normal, leaving at 2 means the body threw.
    int exceptions = std::uncaught_exceptions();
    // Declared after the lock and so destroyed before it: the flag is written while the mutex is
    // still held.
    ~Poison() {
      if (std::uncaught_exceptions() > exceptions) poisoned = true;
    }
  } poison{poisoned_};
  return body(state_);
}

// The states run parallel to the rows, index for index. A ForYou row starts in its final state, so
// next() never picks it; the others are Fill rows and start Waiting.
FillRun::FillRun(const FillPlan& plan) {
  state_.rows = plan.rows;
  state_.states.reserve(plan.rows.size());
  for (const FillRow& row : plan.rows) {
    if (const auto* for_you = std::get_if<fill_mark::ForYou>(&row.mark)) {
      state_.states.push_back(fill_row_state::ForYou{for_you->why});
    } else {
      state_.states.push_back(fill_row_state::Waiting{});
    }
  }
}

std::optional<uint32_t> FillRun::RunState::filling() const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (holds<fill_row_state::Filling>(states[i])) return static_cast<uint32_t>(i);
  }
  return std::nullopt;
}

bool FillRun::RunState::any_waiting() const {
  return std::any_of(states.begin(), states.end(), holds<fill_row_state::Waiting>);
}

// Walks tried rather than the states, so the result keeps the order in which rows were handed out.
std::vector<uint32_t> FillRun::RunState::left() const {
  std::vector<uint32_t> rows_left;
  for (uint32_t row : tried) {
    TAVILUNE_CHECK(row < states.size());
    if (paste_left(states[row])) rows_left.push_back(row);
  }
  return rows_left;
}

// The row must carry a Fill mark. The reference points into the guarded state, so callers copy the
// id before their body ends.
const std::string& FillRun::RunState::copy_of(uint32_t row) const {
  TAVILUNE_CHECK(row < rows.size());
  const auto* fill = std::get_if<fill_mark::Fill>(&rows[row].mark);
  TAVILUNE_CHECK(fill != nullptr);
  return fill->copy_id;
}

FillNext FillRun::next() {
  return locked([](RunState& state) -> FillNext {
    // The row in flight is looked for before the stop, so a stopped run still names that row until
    // it is reported.
    std::optional<uint32_t> row = state.filling();
    if (!row) {
      if (state.stopped) return fill_next::Finished{};
      auto waiting =
          std::find_if(state.states.begin(), state.states.end(), holds<fill_row_state::Waiting>);
      if (waiting == state.states.end()) return fill_next::Finished{};
      row = static_cast<uint32_t>(waiting - state.states.begin());
      *waiting = fill_row_state::Filling{};
      // Recorded only when a row is newly handed out; asking again for the same row adds no
      // duplicate.
      state.tried.push_back(*row);
    }
    fill_next::Attempt attempt{.row = *row, .copy_id = state.copy_of(*row)};
    // Counts Fill rows only. For marks Fill, ForYou, Fill, Fill and row 2, of becomes 3 and
    // ordinal 2, as rows 0 and 2 count and row 1 does not.
    for (size_t i = 0; i < state.rows.size(); ++i) {
      if (!std::holds_alternative<fill_mark::Fill>(state.rows[i].mark)) continue;
      ++attempt.of;
      if (i <= *row) ++attempt.ordinal;
    }
    return attempt;
  });
}

bool FillRun::report(uint32_t row, const FillOutcome& outcome) {
  return locked([&](RunState& state) {
    // The range test must come first, as it guards the index. Requiring Filling also turns away a
    // second report for the same row.
    if (row >= state.states.size() || !holds<fill_row_state::Filling>(state.states[row])) {
      return false;
    }
    state.states[row] = fill_row_state::Done{outcome};
    return true;
  });
}

void FillRun::stop(FillStop why) {
  // Only records the reason. A row being filled stays Filling and can still be reported; next()
  // acts on the stop after that.
  locked([&](RunState& state) {
    // A stop after the end is not recorded; the first reason is kept.
    if (state.stopped || (!state.filling() && !state.any_waiting())) return;
    state.stopped = why;
  });
}

FillSummary FillRun::summary() const {
  return locked([](const RunState& state) {
    FillSummary summary{.states = state.states, .stopped = state.stopped};
    bool filling = false;
    for (const FillRowState& row : state.states) {
      if (const auto* done = std::get_if<fill_row_state::Done>(&row)) {
        if (holds_alternative<fill_outcome::Checked>(done->outcome)) ++summary.checked;
        if (holds_alternative<fill_outcome::Sent>(done->outcome)) ++summary.sent;
        if (holds_alternative<fill_outcome::NotReached>(done->outcome)) ++summary.not_reached;
      }
      if (holds<fill_row_state::Waiting>(row)) ++summary.waiting;
      if (holds<fill_row_state::ForYou>(row)) ++summary.for_you;
      if (holds<fill_row_state::Filling>(row)) filling = true;
    }
    // Waiting rows do not keep a stopped run open, but a Filling row does, because its outcome is
    // still to come.
    summary.finished = !filling && (summary.stopped.has_value() || summary.waiting == 0);
    return summary;
  });
}

std::vector<uint32_t> FillRun::undo_rows() const {
  return locked([](const RunState& state) {
    std::vector<uint32_t> rows = state.left();
    // Latest paste first: rows 0 and 2 come back as 2, 0.
    std::reverse(rows.begin(), rows.end());
    return rows;
  });
}

std::vector<std::string> FillRun::consumed_copies() const {
  return locked([](const RunState& state) {
    std::vector<std::string> copies;
    for (uint32_t row : state.left()) copies.push_back(state.copy_of(row));
    return copies;
  });
}

}  // namespace tavilune::core
