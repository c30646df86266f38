// The interface preferences as far as the status item reads them: when the
// menu-bar item shows, and a notice before any preference changes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "base/enum_names.h"
#include "platform/published.h"

namespace tavilune::app {

class MenuBarItemVisibility {
 public:
  enum Value : uint8_t { always, whileFlowIsOn, never };

  static constexpr std::string_view key = "tavilune.settings.menuBarItem.v1";

  constexpr MenuBarItemVisibility(Value value) : value_(value) {}

  static constexpr auto names = base::enumNames<Value>(
      {{always, "always"}, {whileFlowIsOn, "whileFlowIsOn"}, {never, "never"}});

  static std::optional<MenuBarItemVisibility> fromRawValue(std::string_view raw) {
    const auto value = names.value(raw);
    return value ? std::optional<MenuBarItemVisibility>(*value) : std::nullopt;
  }
  std::string_view rawValue() const { return names.name(value_); }

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

class PaperPreferences {
 public:
  virtual ~PaperPreferences() = default;
  virtual MenuBarItemVisibility menuBarItem() const = 0;
  // Calls `notice` before any preference it writes changes.
  [[nodiscard]] virtual platform::Subscription onWillChange(std::function<void()> notice) = 0;
};

}  // namespace tavilune::app
