// TEMPORARY until the bar's value types land: a titled bar notice.
#pragma once

#include <optional>
#include <string>

namespace tavilune::kit {

struct NotifNotice {
  std::string title;
  std::string message;
  std::optional<std::string> shorter{};
  bool operator==(const NotifNotice&) const = default;
};

}  // namespace tavilune::kit
