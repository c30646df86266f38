// The previous Flow: a cleared or finished Flow put aside whole, which can be
// brought back for 600 seconds and is then forgotten.
#include <algorithm>
#include <iterator>

#include "core/flow/flow_engine.h"
#include "base/saturating.h"

namespace tavilune::core {

namespace {

std::uint64_t deadline(const PreviousFlow& previous) {
  return base::saturating_add(previous.set_aside_at, kPreviousFlowSeconds);
}

bool over(const PreviousFlow& previous, std::uint64_t now) { return now >= deadline(previous); }

}  // namespace

void FlowEngine::set_aside(std::uint64_t now, bool new_flow) {
  // With nothing to put aside, a Flow put aside earlier stays within reach.
  if (!sequence().empty()) {
    state_.previous = PreviousFlow{std::move(state_.list), now, new_flow};
  }
  state_.list = FlowList{};
}

bool FlowEngine::clear_at(std::uint64_t now) {
  if (sequence().empty() && state_.list.pasted_gone == 0) return false;
  take_undo_snapshot();
  // Undoing the clear forgets only a previous Flow that this clear made.
  state_.undo->forget_previous = !sequence().empty();
  set_aside(now, false);
  return true;
}

std::optional<PreviousFlowSummary> FlowEngine::previous_flow(std::uint64_t now) const {
  if (!state_.previous || over(*state_.previous, now)) return std::nullopt;
  const PreviousFlow& previous = *state_.previous;
  const FlowSequence& copies = previous.list.sequence;
  return PreviousFlowSummary{
      copies.size(),
      static_cast<std::uint64_t>(std::count_if(copies.begin(), copies.end(),
                                               [](const PlacedCopy& p) { return p.waiting(); })),
      previous.new_flow,
      deadline(previous) - now,
  };
}

bool FlowEngine::restore_previous(std::uint64_t now) {
  if (!state_.previous) return false;
  if (over(*state_.previous, now)) {
    forget_previous();
    return false;
  }
  FlowList old = std::move(state_.previous->list);
  state_.previous.reset();
  discard_undo();

  FlowList& current = state_.list;
  const std::uint64_t n = old.sequence.size();
  const bool had_nothing = current.sequence.empty() && current.pasted_gone == 0;
  const std::uint64_t cursor =
      consumed_count() > 0 ? base::saturating_add(current.sequence.cursor(), n)
                           : old.sequence.cursor();

  old.sequence.append(std::move(current.sequence));
  for (auto& record : current.paste_records) {
    if (record.entry) record.position = base::saturating_add(record.position, n);
  }
  old.paste_records.insert(old.paste_records.end(),
                           std::make_move_iterator(current.paste_records.begin()),
                           std::make_move_iterator(current.paste_records.end()));
  // Records of both Flows that left the list after their paste go on counting.
  for (const auto& [group, count] : current.dropped_record_pastes) {
    auto& total = old.dropped_record_pastes[group];
    total = base::saturating_add(total, count);
  }
  old.sequence.set_cursor(cursor);
  old.pasted_gone = base::saturating_add(old.pasted_gone, current.pasted_gone);
  if (!had_nothing) {
    old.plain_text = current.plain_text;
    old.join_lines = current.join_lines;
  }
  current = std::move(old);
  if (current.paste_records.size() > kMaxPasteRecords) {
    drop_oldest_paste_records(current.paste_records.size() - kMaxPasteRecords);
  }
  return true;
}

bool FlowEngine::expire_previous(std::uint64_t now) {
  if (!state_.previous || !over(*state_.previous, now)) return false;
  forget_previous();
  return true;
}

}  // namespace tavilune::core
