// The verdict shown under a shortcut's row after a chord was recorded: what
// happened, and why or what to know.
#pragma once

#include <string>

namespace tavilune::paper {

struct RecorderNotice {
  enum class Kind { refused, warning, note };

  Kind kind = Kind::note;
  std::string line1{};
  std::string line2{};  // may be empty

  // Plain ⌘V is never recorded: it is ours while copies wait, the Mac's otherwise.
  static RecorderNotice commandV();
  // A note of one line.
  static RecorderNotice note(std::string line);

  friend bool operator==(const RecorderNotice&, const RecorderNotice&) = default;
};

}  // namespace tavilune::paper
