// Every waiting copy written in one shape for one paste: lines, one
// spreadsheet row, a list with commas, or name=value pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow/flow_engine.h"

namespace tavilune::core::several {

enum class PasteShapeKind { Lines, OneRow, WithCommas, NameValue };

struct Shaped {
  std::vector<std::string> ids;     // every waiting copy, in Flow order
  std::vector<std::string> values;  // what the text was made of
  std::string text;
  bool unpaired = false;  // name=value pairs with the last name left alone

  bool operator==(const Shaped&) const = default;
};

struct ShapeSummary {
  std::vector<std::string> shown;  // the first values
  std::uint64_t count = 0;         // how many values the shape is made of
  bool unpaired = false;

  bool operator==(const ShapeSummary&) const = default;
};

// Join Lines, then every tab and line feed left becomes a space.
std::string one_line(std::string_view text);

std::string shaped_text(const std::vector<std::string>& values, PasteShapeKind shape);

// Nothing when no copy waits or a waiting copy is neither text nor a record.
std::optional<Shaped> shaped(const FlowEngine& flow, PasteShapeKind shape);
std::optional<ShapeSummary> shape_summary(const FlowEngine& flow, PasteShapeKind shape,
                                          std::size_t most);

}  // namespace tavilune::core::several
