// The visible paragraphs of a text area, each with its text and its frame on
// the screen, read over character ranges: at most 400 of them, and at most
// 200,000 characters fetched. None when the area does not tell its visible
// range, or when a paragraph's frame cannot be read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "ui/geometry.h"

namespace tavilune::app {

struct TextAreaParagraphs {
  static constexpr int maxParagraphs = 400;
  static constexpr int64_t maxCharacters = 200'000;

  struct Paragraph {
    std::string text;  // untrimmed, without its separator
    ui::Rect frame{};
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
  };

  static std::optional<std::vector<Paragraph>> of(platform::Accessibility& accessibility,
                                                  const platform::AXElement& area);
};

}  // namespace tavilune::app
