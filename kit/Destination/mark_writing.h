// What a mark shows of a copy's text: its first clusters only, read from a
// bounded head of the text, so a copy of any size costs the same to draw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavilune::kit {

struct MarkWriting {
  static constexpr std::size_t clusters = 2000;
  // The most bytes read: no cluster is longer than this share of them in practice.
  static constexpr std::size_t headBytes = clusters * 32;
  static std::string of(std::string_view whole);
};

}  // namespace tavilune::kit
