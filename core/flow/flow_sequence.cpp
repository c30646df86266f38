// The ordered copies of a Flow with their places and the cursor kept in step.
#include "core/flow/flow_sequence.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/check.h"

namespace tavilune::core {
namespace {

std::ptrdiff_t offset(std::size_t position) { return static_cast<std::ptrdiff_t>(position); }

}  // namespace

FlowSequence::FlowSequence(std::vector<PlacedCopy> copies, std::uint64_t cursor)
    : copies_(std::move(copies)) {
  set_cursor(cursor);
  for (const PlacedCopy& placed : copies_) count_in(placed);
  reindex_from(0);
}

void FlowSequence::count_in(const PlacedCopy& placed) {
  ++ids_[placed.copy.id].copies;
  if (placed.waiting()) ++waiting_;
  const std::uint64_t size = placed.copy.estimated_size;
  bytes_low_ += size;
  if (bytes_low_ < size) ++bytes_high_;
}

void FlowSequence::count_out(const PlacedCopy& placed) {
  const auto id = ids_.find(placed.copy.id);
  if (id != ids_.end() && --id->second.copies == 0) ids_.erase(id);
  if (placed.waiting()) --waiting_;
  const std::uint64_t size = placed.copy.estimated_size;
  if (bytes_low_ < size) --bytes_high_;
  bytes_low_ -= size;
}

void FlowSequence::waiting_from(std::size_t position) const {
  waiting_from_ = std::min(waiting_from_, position);
}

void FlowSequence::reindex_from(std::size_t position) {
  constexpr std::size_t unknown = IdCount::unknown;
  // Ids first seen before `position` keep their place; the others are found in the tail.
  for (std::size_t at = position; at < copies_.size(); ++at) {
    IdCount& id = ids_.find(copies_[at].copy.id)->second;
    if (id.first >= position) id.first = unknown;
  }
  for (std::size_t at = position; at < copies_.size(); ++at) {
    IdCount& id = ids_.find(copies_[at].copy.id)->second;
    if (id.first == unknown) id.first = at;
  }
}

std::optional<std::size_t> FlowSequence::position_of(std::string_view id) const {
  const auto found = ids_.find(id);
  if (found == ids_.end()) return std::nullopt;
  return found->second.first;
}

std::uint64_t FlowSequence::bytes() const {
  return bytes_high_ > 0 ? UINT64_MAX : bytes_low_;
}

std::optional<std::size_t> FlowSequence::first_waiting() const {
  if (waiting_ == 0) {
    waiting_from_ = copies_.size();
    return std::nullopt;
  }
  std::size_t at = std::min(waiting_from_, copies_.size());
  while (at < copies_.size() && !copies_[at].waiting()) ++at;
  waiting_from_ = at;
  if (at == copies_.size()) return std::nullopt;
  return at;
}

const PlacedCopy& FlowSequence::operator[](std::size_t position) const {
  TAVILUNE_CHECK(position < copies_.size());
  return copies_[position];
}

void FlowSequence::set_cursor(std::uint64_t cursor) {
  TAVILUNE_CHECK(cursor <= copies_.size());
  cursor_ = cursor;
}

void FlowSequence::set_place(std::size_t position, Place place) {
  TAVILUNE_CHECK(position < copies_.size());
  edits_.note(position, position + 1);
  PlacedCopy& placed = copies_[position];
  if (placed.waiting()) --waiting_;
  placed.place = place;
  if (placed.waiting()) {
    ++waiting_;
    waiting_from(position);
  }
}

void FlowSequence::set_all_waiting() {
  edits_.note(0, copies_.size());
  for (PlacedCopy& placed : copies_) placed.place = Place::Waiting;
  waiting_ = copies_.size();
  waiting_from_ = 0;
}

RecordData& FlowSequence::record_at(std::size_t position) {
  TAVILUNE_CHECK(position < copies_.size() && copies_[position].copy.record.has_value());
  edits_.note(position, position + 1);
  return *copies_[position].copy.record;
}

void FlowSequence::insert(std::size_t position, ClipboardEntry copy, Place place) {
  TAVILUNE_CHECK(position <= copies_.size());
  edits_.note(position, SequenceEdits::open);
  copies_.insert(copies_.begin() + offset(position), PlacedCopy{std::move(copy), place});
  count_in(copies_[position]);
  reindex_from(position);
  if (cursor_ > position) ++cursor_;
  if (place == Place::Waiting) {
    waiting_from(position);
  } else if (position <= waiting_from_) {
    ++waiting_from_;
  }
}

ClipboardEntry FlowSequence::erase(std::size_t position) {
  TAVILUNE_CHECK(position < copies_.size());
  edits_.note(position, SequenceEdits::open);
  count_out(copies_[position]);
  ClipboardEntry copy = std::move(copies_[position].copy);
  copies_.erase(copies_.begin() + offset(position));
  reindex_from(position);
  if (cursor_ > position) --cursor_;
  if (position < waiting_from_) --waiting_from_;
  return copy;
}

void FlowSequence::replace(std::size_t position, std::vector<ClipboardEntry> copies) {
  TAVILUNE_CHECK(position < copies_.size() && !copies.empty());
  edits_.note(position, SequenceEdits::open);
  const std::size_t n = copies.size();
  std::vector<PlacedCopy> placed;
  placed.reserve(n);
  for (ClipboardEntry& copy : copies) placed.push_back(PlacedCopy{std::move(copy), Place::Waiting});
  count_out(copies_[position]);
  for (const PlacedCopy& copy : placed) count_in(copy);
  waiting_from(position);
  copies_.erase(copies_.begin() + offset(position));
  copies_.insert(copies_.begin() + offset(position), std::make_move_iterator(placed.begin()),
                 std::make_move_iterator(placed.end()));
  reindex_from(position);
  if (cursor_ > position) cursor_ += n - 1;
}

void FlowSequence::move(std::size_t from, std::size_t to) {
  TAVILUNE_CHECK(from < copies_.size() && to < copies_.size());
  edits_.note(std::min(from, to), std::max(from, to) + 1);
  waiting_from(std::min(from, to));
  const auto begin = copies_.begin();
  if (from < to) {
    std::rotate(begin + offset(from), begin + offset(from) + 1, begin + offset(to) + 1);
  } else {
    std::rotate(begin + offset(to), begin + offset(from), begin + offset(from) + 1);
  }
  reindex_from(std::min(from, to));
}

void FlowSequence::swap_copies(std::size_t a, std::size_t b) {
  TAVILUNE_CHECK(a < copies_.size() && b < copies_.size());
  edits_.note(a, a + 1);
  edits_.note(b, b + 1);
  std::swap(copies_[a].copy, copies_[b].copy);
  reindex_from(std::min(a, b));
}

void FlowSequence::reverse_copies(const std::vector<std::size_t>& positions) {
  if (positions.size() < 2) return;
  TAVILUNE_CHECK(std::is_sorted(positions.begin(), positions.end()) && positions.back() < copies_.size());
  for (std::size_t a = 0, b = positions.size() - 1; a < b; ++a, --b) {
    edits_.note(positions[a], positions[a] + 1);
    edits_.note(positions[b], positions[b] + 1);
    std::swap(copies_[positions[a]].copy, copies_[positions[b]].copy);
  }
  reindex_from(positions.front());
}

void FlowSequence::append(FlowSequence later) {
  const std::size_t from = copies_.size();
  edits_.note(from, SequenceEdits::open);
  for (const PlacedCopy& placed : later.copies_) count_in(placed);
  copies_.insert(copies_.end(), std::make_move_iterator(later.copies_.begin()),
                 std::make_move_iterator(later.copies_.end()));
  reindex_from(from);
}

}  // namespace tavilune::core
