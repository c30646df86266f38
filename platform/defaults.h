// Preferences: typed values under string keys in the user's defaults
// database, removal, and a notice after any change.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/published.h"

namespace tavilune::platform {

struct PreferenceValue {
  using Data = std::vector<std::uint8_t>;
  using Array = std::vector<PreferenceValue>;
  using Dictionary = std::map<std::string, PreferenceValue>;
  std::variant<Data, bool, std::int64_t, double, std::string, Array, Dictionary> value;

  bool operator==(const PreferenceValue&) const = default;
};

class Defaults {
 public:
  virtual ~Defaults() = default;

  virtual std::optional<PreferenceValue> object(std::string_view key) const = 0;
  virtual void set(std::string_view key, PreferenceValue value) = 0;
  virtual void remove(std::string_view key) = 0;
  // Each change (a set or a removal) is told on the main queue while the subscription lives.
  [[nodiscard]] virtual Subscription observeChanges(std::function<void()> changed) = 0;

  // Typed reads: none (or false) when the key is absent or holds another type.
  std::optional<PreferenceValue::Data> data(std::string_view key) const;
  std::optional<std::string> string(std::string_view key) const;
  // True only for a stored true or a non-zero number, as the platform reads flags.
  bool boolean(std::string_view key) const;

  void setData(std::string_view key, PreferenceValue::Data bytes) { set(key, {std::move(bytes)}); }
  void setBool(std::string_view key, bool on) { set(key, {on}); }
  void setString(std::string_view key, std::string text) { set(key, {std::move(text)}); }
};

}  // namespace tavilune::platform
