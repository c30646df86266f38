// What a Flow's list changed since a reader last looked: the positions each
// edit touched, so a reader keeping the list's views rebuilds only those.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace tavilune::core {

class SequenceEdits {
 public:
  // The positions [from, to) one edit touched; `to` is `open` when the edit
  // moved every copy after `from` (an insertion or a removal).
  struct Touched {
    std::size_t from = 0;
    std::size_t to = 0;
    bool operator==(const Touched&) const = default;
  };
  static constexpr std::size_t open = std::numeric_limits<std::size_t>::max();
  // Where a reader stood: which list, after how many of its edits.
  struct Mark {
    std::uint64_t list = 0;
    std::uint64_t edits = 0;
    bool operator==(const Mark&) const = default;
  };

  SequenceEdits();
  // A list copied, moved or assigned is another list to its readers (and a
  // list moved from too): a mark taken before reads it whole.
  SequenceEdits(const SequenceEdits&);
  SequenceEdits(SequenceEdits&& other) noexcept;
  SequenceEdits& operator=(const SequenceEdits&);
  SequenceEdits& operator=(SequenceEdits&& other) noexcept;
  ~SequenceEdits() = default;

  void note(std::size_t from, std::size_t to);
  Mark mark() const { return {.list = list_, .edits = edits_}; }
  // What the edits since `since` touched, oldest first; none when `since` is
  // of another list or older than the edits kept, so the reader reads all.
  std::optional<std::vector<Touched>> since(Mark since) const;

 private:
  static constexpr std::size_t kept = 32;
  static std::uint64_t newList();

  std::uint64_t list_;
  std::uint64_t edits_ = 0;
  std::array<Touched, kept> last_{};  // edit n (from 1) at [(n - 1) % kept]
};

}  // namespace tavilune::core
