// What the system can do with ⌘V right now, and the one thing that keeps ⌘V
// from it in the tier that answers ⌘V.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune::kit {

struct Capabilities {
  // What keeps ⌘V from the system, most fundamental first.
  struct Blocker {
    enum Kind : uint8_t { secureInput, accessibility, inputMonitoring, tapDown };
    Kind kind = tapDown;
    // The application holding secure input; empty when it cannot be named.
    std::string holder{};

    static Blocker heldBy(std::string holder) { return {secureInput, std::move(holder)}; }

    std::string_view code() const;
    std::string_view title() const;
    std::string message() const;
    friend bool operator==(const Blocker&, const Blocker&) = default;
  };

  bool accessibility = false;
  bool inputMonitoring = false;
  bool tapRunning = false;
  // None while secure keyboard entry is off; empty when its holder has no name.
  std::optional<std::string> secureInputHolder{};

  std::optional<Blocker> blocker(bool flowOn) const;
  friend bool operator==(const Capabilities&, const Capabilities&) = default;
};

}  // namespace tavilune::kit
