// The copies of a Flow in order, each with its place, and the cursor. Every
// change to the order goes through here, so one place per copy and a cursor
// within the list hold by construction, and the counts a paste and a copy ask
// for (waiting copies, bytes held, the first waiting copy) are kept in step
// instead of counted again, as are the positions each edit touched.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/flow/sequence_edits.h"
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
  std::uint64_t waiting_count() const { return waiting_; }
  // The copies' estimated sizes added up, saturating.
  std::uint64_t bytes() const;
  // The first waiting copy's position; none when every copy is behind.
  std::optional<std::size_t> first_waiting() const;
  // Whether a copy of this id is among them.
  bool holds_id(std::string_view id) const { return ids_.contains(id); }
  // The positions each edit touched, for readers that keep views of the copies.
  const SequenceEdits& edits() const { return edits_; }
  // The first copy of this id, found without a search; none when no copy has it.
  std::optional<std::size_t> position_of(std::string_view id) const;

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
  // Puts the copies at `positions` (ascending) in the reverse order; the
  // places stay where they are. The ids are found again once, not per pair.
  void reverse_copies(const std::vector<std::size_t>& positions);
  // Appends the later copies after these; the cursor stays.
  void append(FlowSequence later);

  friend bool operator==(const FlowSequence& a, const FlowSequence& b) {
    return a.cursor_ == b.cursor_ && a.copies_ == b.copies_;
  }

 private:
  void count_in(const PlacedCopy& placed);
  void count_out(const PlacedCopy& placed);
  void waiting_from(std::size_t position) const;
  // Copies from `position` on stand elsewhere: their ids' first positions are found again.
  void reindex_from(std::size_t position);

  std::vector<PlacedCopy> copies_;
  std::uint64_t cursor_ = 0;
  std::uint64_t waiting_ = 0;
  // The sizes' sum as two words, so taking a copy out undoes adding it exactly.
  std::uint64_t bytes_low_ = 0;
  std::uint64_t bytes_high_ = 0;
  // No copy before it waits: where the search for the first waiting copy starts.
  mutable std::size_t waiting_from_ = 0;
  // How many copies carry each id and where the first of them stands, so an
  // id is looked up without a search.
  struct IdCount {
    static constexpr std::size_t unknown = SIZE_MAX;
    std::uint32_t copies = 0;
    std::size_t first = unknown;
  };
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  std::unordered_map<std::string, IdCount, IdHash, std::equal_to<>> ids_;
  SequenceEdits edits_;
};

}  // namespace tavilune::core
