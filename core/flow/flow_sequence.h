// The copies of a Flow in order, each with its place, and the cursor. Every
// change to the order goes through here, so one place per copy and a cursor
// within the list hold by construction.
#pragma once

#include <cstdint>
#include <vector>

#include "core/item/clipboard_entry.h"

namespace tavilune::core {

// Where a copy of the Flow stands. A skipped copy is behind as well.
enum class Place : std::uint8_t { Waiting, Behind, Skipped };

struct PlacedCopy {
  ClipboardEntry copy;
  Place place = Place::Waiting;

  bool waiting() const { return place == Place::Waiting; }
  bool behind() const { return place != Place::Waiting; }
  bool skipped() const { return place == Place::Skipped; }

  bool operator==(const PlacedCopy&) const = default;
};

class FlowSequence {
 public:
  FlowSequence() = default;
  // Stops the process when the cursor stands beyond the copies.
  FlowSequence(std::vector<PlacedCopy> copies, std::uint64_t cursor);

  std::size_t size() const { return copies_.size(); }
  bool empty() const { return copies_.empty(); }
  const PlacedCopy& operator[](std::size_t position) const;
  std::vector<PlacedCopy>::const_iterator begin() const { return copies_.begin(); }
  std::vector<PlacedCopy>::const_iterator end() const { return copies_.end(); }
  // Just after the copy last consumed or skipped by the sequence, or where Back
  // brought a copy back.
  std::uint64_t cursor() const { return cursor_; }

  void set_cursor(std::uint64_t cursor);
  void set_place(std::size_t position, Place place);
  void set_all_waiting();
  // The record a copy carries, to step its fields; the copy must be a record.
  RecordData& record_at(std::size_t position);

  // A cursor after `position` moves with the copies it stands behind.
  void insert(std::size_t position, ClipboardEntry copy, Place place);
  ClipboardEntry erase(std::size_t position);
  // Puts `copies` (at least one), all waiting, in place of the copy at `position`.
  void replace(std::size_t position, std::vector<ClipboardEntry> copies);
  // The copy and its place end at `to`; the cursor stays.
  void move(std::size_t from, std::size_t to);
  // Exchanges two copies; the places stay where they are.
  void swap_copies(std::size_t a, std::size_t b);
  // Appends the later copies after these; the cursor stays.
  void append(FlowSequence later);

  bool operator==(const FlowSequence&) const = default;

 private:
  std::vector<PlacedCopy> copies_;
  std::uint64_t cursor_ = 0;
};

}  // namespace tavilune::core
