// One table of an enumeration's names, read both ways: the name of a value,
// the value of a name (only an exact match), and every value in table order.
// Names travel through stored settings and the journal, so each table is the
// one place a value's name is spelled.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace tavilune::base {

template <typename Enum, std::size_t N>
class EnumNames {
 public:
  using Entry = std::pair<Enum, std::string_view>;

  constexpr explicit EnumNames(const std::array<Entry, N>& entries) : entries_(entries) {}

  // Empty for a value the table leaves out.
  constexpr std::string_view name(Enum value) const {
    for (const Entry& entry : entries_) {
      if (entry.first == value) return entry.second;
    }
    return {};
  }

  constexpr std::optional<Enum> value(std::string_view name) const {
    for (const Entry& entry : entries_) {
      if (entry.second == name) return entry.first;
    }
    return std::nullopt;
  }

  constexpr std::array<Enum, N> values() const {
    std::array<Enum, N> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = entries_[i].first;
    return all;
  }

 private:
  std::array<Entry, N> entries_;
};

// enumNames<Kind>({{Kind::a, "a"}, {Kind::b, "b"}}) counts the entries itself.
template <typename Enum, std::size_t N>
constexpr EnumNames<Enum, N> enumNames(const std::pair<Enum, std::string_view> (&entries)[N]) {
  std::array<std::pair<Enum, std::string_view>, N> table{};
  for (std::size_t i = 0; i < N; ++i) table[i] = entries[i];
  return EnumNames<Enum, N>(table);
}

}  // namespace tavilune::base
