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
  copies_[position].place = place;
}

void FlowSequence::set_all_waiting() {
  for (PlacedCopy& placed : copies_) placed.place = Place::Waiting;
}

RecordData& FlowSequence::record_at(std::size_t position) {
  TAVILUNE_CHECK(position < copies_.size() && copies_[position].copy.record.has_value());
  return *copies_[position].copy.record;
}

void FlowSequence::insert(std::size_t position, ClipboardEntry copy, Place place) {
  TAVILUNE_CHECK(position <= copies_.size());
  copies_.insert(copies_.begin() + offset(position), PlacedCopy{std::move(copy), place});
  if (cursor_ > position) ++cursor_;
}

ClipboardEntry FlowSequence::erase(std::size_t position) {
  TAVILUNE_CHECK(position < copies_.size());
  ClipboardEntry copy = std::move(copies_[position].copy);
  copies_.erase(copies_.begin() + offset(position));
  if (cursor_ > position) --cursor_;
  return copy;
}

void FlowSequence::replace(std::size_t position, std::vector<ClipboardEntry> copies) {
  TAVILUNE_CHECK(position < copies_.size() && !copies.empty());
  const std::size_t n = copies.size();
  std::vector<PlacedCopy> placed;
  placed.reserve(n);
  for (ClipboardEntry& copy : copies) placed.push_back(PlacedCopy{std::move(copy), Place::Waiting});
  copies_.erase(copies_.begin() + offset(position));
  copies_.insert(copies_.begin() + offset(position), std::make_move_iterator(placed.begin()),
                 std::make_move_iterator(placed.end()));
  if (cursor_ > position) cursor_ += n - 1;
}

void FlowSequence::move(std::size_t from, std::size_t to) {
  TAVILUNE_CHECK(from < copies_.size() && to < copies_.size());
  const auto begin = copies_.begin();
  if (from < to) {
    std::rotate(begin + offset(from), begin + offset(from) + 1, begin + offset(to) + 1);
  } else {
    std::rotate(begin + offset(to), begin + offset(from), begin + offset(from) + 1);
  }
}

void FlowSequence::swap_copies(std::size_t a, std::size_t b) {
  TAVILUNE_CHECK(a < copies_.size() && b < copies_.size());
  std::swap(copies_[a].copy, copies_[b].copy);
}

void FlowSequence::append(FlowSequence later) {
  copies_.insert(copies_.end(), std::make_move_iterator(later.copies_.begin()),
                 std::make_move_iterator(later.copies_.end()));
}

}  // namespace tavilune::core
