// Where the keyboard focus is, and the tests a Fill Forward run makes
// against the spot it started at before each paste and after each Tab.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/Interface/forward_stop.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct ForwardSpot {
  // The process owning the focused element (the front application's when
  // the element names none).
  int32_t processID = 0;
  std::optional<ui::Rect> window{};
  bool isText = false;
  bool isSecure = false;
  std::optional<ui::Rect> frame{};
  friend bool operator==(const ForwardSpot&, const ForwardSpot&) = default;
};

namespace ForwardGuard {

// How far a window or field may move or change size and still be the same.
inline constexpr double stillness = 1.0;

bool same(const ui::Rect& a, const ui::Rect& b);
// Whether a field-by-field run may begin here; none means it may.
std::optional<ForwardStop> start(const std::optional<ForwardSpot>& spot);
// Why a field-by-field run stops before its next paste or Tab.
std::optional<ForwardStop> reason(const std::optional<ForwardSpot>& now,
                                  const ForwardSpot& start);
// The same question before the one paste into a spreadsheet.
std::optional<ForwardStop> sheet(const std::optional<ForwardSpot>& now,
                                 const std::optional<ForwardSpot>& start);
// Whether the focus moved after a Tab.
bool moved(const ForwardSpot& from, const std::optional<ForwardSpot>& to);

}  // namespace ForwardGuard

}  // namespace tavilune::kit
