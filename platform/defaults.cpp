/*
 * Narrows what the virtual `object` returns to one type, looking each key up once per read: bytes
 * and text need that very type, while a flag is also read from numbers.
 */
#include "platform/defaults.h"

#include "base/overloaded.h"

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
  // The catch-all takes what no exact overload does, so a stored 2 or 0.5 is true but the text
  // "true" is false.
  return std::visit(base::overloaded{
                        [](bool on) { return on; },
                        [](std::int64_t n) { return n != 0; },
                        [](double d) { return d != 0; },
                        [](const auto&) { return false; },
                    },
                    stored->value);
}

}  // namespace tavilune::platform
