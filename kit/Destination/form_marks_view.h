// The whole content of the marks drawn over another application's form: the
// lasso while a rectangle is drawn, the corners around the window being read,
// and each field's mark: the text the fill will write (after the copy as
// copied, struck out, when it is reshaped) or why the field was not filled,
// and on its top edge the tag or the cap alone. Stateless; takes no press.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/Destination/form_mark.h"
#include "kit/Destination/form_metrics.h"
#include "kit/Destination/rectangle_lasso.h"
#include "ui/node.h"

namespace tavilune::kit {

// One field's mark, exactly the size of its frame.
struct FormMarkView {
  FormMark mark;
  FormMetrics metrics;

  FormMarkView(FormMark k, FormMetrics m) : mark(std::move(k)), metrics(std::move(m)) {}
  ui::Node body(const ui::Environment& env) const;
  // The text itself when it keeps its breaks; otherwise its lines joined by
  // single spaces, empty ones dropped.
  static std::string oneLine(const std::string& text, bool keeps);
  // How many lines a multiline field shows at this text size and inset.
  static int lineCount(double height, double inset, double textSize);
  friend bool operator==(const FormMarkView&, const FormMarkView&) = default;

 private:
  ui::Node inside(const ui::Environment& env) const;
  ui::Node edge() const;
};

struct FormMarksView {
  // In drawing order, frames in this view's own coordinates (y down).
  std::vector<FormMark> marks;
  std::optional<RectangleLasso> lasso;
  std::optional<ui::Rect> reading;
  FormMetrics metrics;

  FormMarksView(std::vector<FormMark> m, std::optional<RectangleLasso> l, std::optional<ui::Rect> r,
                FormMetrics x = FormMetrics::spec())
      : marks(std::move(m)), lasso(std::move(l)), reading(r), metrics(std::move(x)) {}
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const FormMarksView&, const FormMarksView&) = default;
};

}  // namespace tavilune::kit
