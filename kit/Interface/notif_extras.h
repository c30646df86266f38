// What the Flow's options and its last whole-Flow action add to the bar while
// it shows the next copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::kit {

struct NotifExtras {
  static constexpr std::string_view startedOver = "Start Over: everything waits again.";
  static constexpr std::string_view reversed = "Reversed: the last copy is now first.";
  static constexpr std::string_view broughtBack = "The previous Flow is back, in front.";

  // The options in force, in a fixed order.
  std::vector<std::string> tags{};
  // One remark about the last action on the whole Flow.
  std::optional<std::string> remark{};

  static std::vector<std::string> tagsFor(bool plainText, bool joinLines, bool thenTab);
  // The tags joined for the bar; none without tags.
  std::optional<std::string> tag() const;

  friend bool operator==(const NotifExtras&, const NotifExtras&) = default;
};

}  // namespace tavilune::kit
