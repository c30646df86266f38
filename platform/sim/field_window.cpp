#include "platform/sim/field_window.h"

#include <algorithm>

namespace tavilune::platform::sim {
namespace {

constexpr double margin = 24, labelWidth = 100, gap = 12, fieldWidth = 320, fieldHeight = 24, rowGap = 12;
constexpr double leastHeight = 120, labelDrop = 4;
// The first window's corner, the step to the next one's, and how many steps
// before the windows start again from the first corner.
constexpr double firstX = 400, firstY = 400, step = 40;
constexpr std::size_t steps = 8;

}  // namespace

Rect fieldWindowFrame(std::size_t nth, std::size_t fields) {
  const double rows = static_cast<double>(fields);
  const double height = std::max(leastHeight, 2 * margin + rows * fieldHeight + std::max(0.0, rows - 1) * rowGap);
  const double offset = step * static_cast<double>(nth % steps);
  return {firstX + offset, firstY + offset, margin * 2 + labelWidth + gap + fieldWidth, height};
}

ShownTextWindow fieldWindow(const TextApp& app, Rect frame) {
  ShownTextWindow shown{.app = app.name, .pid = app.pid, .title = app.name, .frame = frame, .boxes = {}};
  double y = frame.y + margin;
  for (std::size_t i = 0; i < app.fields.size(); ++i) {
    const TextAppField& field = app.fields[i];
    // The name on the line of the box's text.
    shown.boxes.push_back({.frame = {frame.x + margin, y + labelDrop, labelWidth, fieldHeight - labelDrop},
                           .text = field.name});
    shown.boxes.push_back({.frame = {frame.x + margin + labelWidth + gap, y, fieldWidth, fieldHeight},
                           .text = field.text,
                           .isField = true,
                           .secure = field.secure,
                           .focused = app.focused == i,
                           .field = field.name});
    y += fieldHeight + rowGap;
  }
  return shown;
}

}  // namespace tavilune::platform::sim
