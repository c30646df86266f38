// What the capture overlay draws over the display: the lasso while a
// rectangle is drawn, the corners around the window being read, and around
// each value taken an outline with its number on a cap at its left.
// Stateless; takes no press; the marks are hidden from screen readers.
#pragma once

#include <optional>
#include <vector>

#include "kit/Capture/capture_mark.h"
#include "kit/Capture/capture_metrics.h"
#include "kit/Destination/form_metrics.h"
#include "kit/Destination/rectangle_lasso.h"
#include "ui/node.h"

namespace tavilune::kit {

// One value's mark, laid out exactly the size of its frame; the outline and
// the cap reach outside it.
struct CaptureMarkView {
  CaptureMark mark;
  bool showsCap = true;
  FormMetrics form;
  CaptureMetrics metrics;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const CaptureMarkView&, const CaptureMarkView&) = default;
};

struct CaptureMarksView {
  // In drawing order, frames in this view's own coordinates (y down).
  std::vector<CaptureMark> marks{};
  std::optional<RectangleLasso> lasso{};
  std::optional<ui::Rect> reading{};
  FormMetrics form = FormMetrics::spec();
  CaptureMetrics metrics = CaptureMetrics::spec();

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const CaptureMarksView&, const CaptureMarksView&) = default;
};

}  // namespace tavilune::kit
