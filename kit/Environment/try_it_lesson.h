// The first-launch try-it lesson: which copies of the Flow are the lesson's
// own, how many of its lines were copied and pasted, and what to remove at its end.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavilune::kit {

struct TryItLesson {
  // One copy of the Flow as the lesson sees it.
  struct Entry {
    std::string id{};
    std::optional<std::string> text{};
    bool waits = false;
    // A paste took it (it stays in the list behind the cursor).
    bool consumed = false;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  std::vector<std::string> lines;
  // Ids the lesson took for its own, in the order first seen.
  std::vector<std::string> own;
  std::set<std::string> pastedIDs;
  std::set<std::string> seen;
  // The Flow's count of copies removed after their paste, at the last look.
  uint64_t removedAfterPaste = 0;

  // A copy larger than this cannot be one of the lines, in whatever
  // representations it came; its bytes are never read.
  static constexpr uint64_t mostLineCopyBytes = 64 * 1024;
  static bool mayHoldALine(uint64_t estimatedSize) { return estimatedSize <= mostLineCopyBytes; }

  TryItLesson(std::vector<std::string> lines, const std::vector<std::string>& existing);

  // The lesson runs only on a Flow that never counted a copy and holds none.
  static bool mayRun(int64_t flowTotal, int64_t entries) { return flowTotal == 0 && entries == 0; }

  // An own copy counts as pasted once it is seen consumed, or once it is gone
  // while `removedAfterPaste` (the Flow's copies removed after their paste)
  // grew; a copy skipped, removed or cleared without a paste never counts.
  void look(const std::vector<Entry>& entries, uint64_t removedAfterPaste = 0);
  int64_t copied() const;
  int64_t pasted() const;
  bool isDone() const;
  bool ownsNext(const std::optional<std::string>& id) const;
  std::vector<std::string> toRemove(const std::vector<Entry>& entries) const;

  friend bool operator==(const TryItLesson&, const TryItLesson&) = default;
};

}  // namespace tavilune::kit
