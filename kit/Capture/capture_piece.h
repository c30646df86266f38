// One readable piece of another application's window: a run of text, a cell
// of a table or a password field, with where it lies on the screen. A secure
// piece never carries text, whoever makes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/enum_names.h"
#include "ui/geometry.h"

namespace tavilune::kit {

class CapturePiece {
 public:
  enum class Nature : uint8_t { text, secure };
  static constexpr base::EnumNames<Nature, 2> natureNames{{{
      {Nature::text, "text"},
      {Nature::secure, "secure"},
  }}};

  // Which table of the window, and where in it; only equality and the
  // ascending order of the reader's numbers matter.
  struct Cell {
    int table = 0;
    int row = 0;
    int column = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  struct Fields {
    std::string id{};  // unique within one reading
    // Screen points, as the readers give them; no rule depends on the y axis' direction.
    ui::Rect frame{};
    std::string text{};
    Nature nature = Nature::text;
    std::optional<Cell> cell{};
    // The reader's text block; pieces of one line join only within one block.
    std::optional<int> block{};
    // Part of the window's page, the only pieces Capture Every Value takes.
    bool isInPage = false;
  };

  explicit CapturePiece(Fields fields);

  const std::string& id() const { return fields_.id; }
  const ui::Rect& frame() const { return fields_.frame; }
  const std::string& text() const { return fields_.text; }
  Nature nature() const { return fields_.nature; }
  bool isSecure() const { return fields_.nature == Nature::secure; }
  const std::optional<Cell>& cell() const { return fields_.cell; }
  const std::optional<int>& block() const { return fields_.block; }
  bool isInPage() const { return fields_.isInPage; }
  const Fields& fields() const { return fields_; }

  friend bool operator==(const CapturePiece& a, const CapturePiece& b) {
    const Fields& x = a.fields_;
    const Fields& y = b.fields_;
    return x.id == y.id && x.frame == y.frame && x.text == y.text && x.nature == y.nature &&
           x.cell == y.cell && x.block == y.block && x.isInPage == y.isInPage;
  }

 private:
  Fields fields_;
};

}  // namespace tavilune::kit

template <>
struct std::hash<tavilune::kit::CapturePiece::Cell> {
  std::size_t operator()(const tavilune::kit::CapturePiece::Cell& cell) const noexcept {
    std::size_t h = std::hash<int>{}(cell.table);
    h = h * 1000003u ^ std::hash<int>{}(cell.row);
    return h * 1000003u ^ std::hash<int>{}(cell.column);
  }
};
