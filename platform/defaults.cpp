#include "platform/defaults.h"

namespace tavilune::platform {

std::optional<PreferenceValue::Data> Defaults::data(std::string_view key) const {
  auto stored = object(key);
  if (!stored) return std::nullopt;
  if (auto* bytes = std::get_if<PreferenceValue::Data>(&stored->value)) return std::move(*bytes);
  return std::nullopt;
}

std::optional<std::string> Defaults::string(std::string_view key) const {
  auto stored = object(key);
  if (!stored) return std::nullopt;
  if (auto* text = std::get_if<std::string>(&stored->value)) return std::move(*text);
  return std::nullopt;
}

bool Defaults::boolean(std::string_view key) const {
  auto stored = object(key);
  if (!stored) return false;
  if (auto* on = std::get_if<bool>(&stored->value)) return *on;
  if (auto* n = std::get_if<std::int64_t>(&stored->value)) return *n != 0;
  if (auto* d = std::get_if<double>(&stored->value)) return *d != 0;
  return false;
}

}  // namespace tavilune::platform
