// What the next paste is armed to deliver: the next copy, a repeat of one
// copy without consuming it, or nothing of ours once (the person's own paste).
#pragma once

#include <string>
#include <variant>

namespace tavilune::core {

namespace arming {
struct Next {
  bool operator==(const Next&) const = default;
};
struct Repeat {
  std::string id;
  bool operator==(const Repeat&) const = default;
};
struct PassThroughOnce {
  bool operator==(const PassThroughOnce&) const = default;
};
}  // namespace arming

using ArmingKind = std::variant<arming::Next, arming::Repeat, arming::PassThroughOnce>;

}  // namespace tavilune::core
