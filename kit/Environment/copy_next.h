// The Next command's hand-over in the tier without Accessibility: copies go to
// the clipboard one by one, each consumed only when the next press finds it there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavilune::kit {

struct CopyNext {
  struct Handed {
    std::string id{};
    int64_t change = 0;
    friend bool operator==(const Handed&, const Handed&) = default;
  };

  // Put this copy on the clipboard and record the hand-over.
  struct HandOver {
    std::string id{};
    friend bool operator==(const HandOver&, const HandOver&) = default;
  };
  // Consume the first copy, then hand over the second.
  struct MoveOn {
    std::string consume{};
    std::string handOver{};
    friend bool operator==(const MoveOn&, const MoveOn&) = default;
  };
  // Consume the last copy and forget the hand-over.
  struct Finish {
    std::string consume{};
    friend bool operator==(const Finish&, const Finish&) = default;
  };
  // Nothing waits.
  struct Nothing {
    friend bool operator==(const Nothing&, const Nothing&) = default;
  };
  using Step = std::variant<HandOver, MoveOn, Finish, Nothing>;

  std::optional<Handed> handed{};

  // `waiting` in Flow order; `change` is the pasteboard's change count now.
  Step press(const std::vector<std::string>& waiting, int64_t change) const;
  bool isOnTheClipboard(const std::optional<std::string>& id, int64_t change) const;
  void handedOver(std::string id, int64_t change);
  void forget();

  friend bool operator==(const CopyNext&, const CopyNext&) = default;
};

}  // namespace tavilune::kit
