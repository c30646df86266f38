#include "ui/pango_text_measurer.h"

#include "ui/pango_text.h"

namespace tavilune::ui {

PangoTextMeasurer::PangoTextMeasurer() : context_(newTextContext()) {}

PangoTextMeasurer::~PangoTextMeasurer() { g_object_unref(context_); }

double PangoTextMeasurer::advance(const TextRun& run) const {
  if (run.text.empty()) return 0;
  // Pango spreads letter spacing around clusters and trims it at the ends,
  // so the tracking is left out of the layout and added here.
  TextRun plain = run;
  plain.tracking = 0;
  PangoLayout* layout = newTextLayout(context_, AttributedText(plain), RGBA::black(1));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  const double width = static_cast<double>(logical.width) / PANGO_SCALE;
  return run.tracking == 0 ? width : width + run.tracking * static_cast<double>(graphemeCount(run.text));
}

LineMetrics PangoTextMeasurer::lineMetrics(double size, FontWeight weight) const {
  const auto known = lineMetrics_.find({size, weight});
  if (known != lineMetrics_.end()) return known->second;
  PangoFontDescription* desc = newFontDescription(size, weight);
  PangoFontMetrics* metrics = pango_context_get_metrics(context_, desc, nullptr);
  LineMetrics out{static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE,
                  static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE,
                  static_cast<double>(pango_font_metrics_get_height(metrics)) / PANGO_SCALE};
  pango_font_metrics_unref(metrics);
  pango_font_description_free(desc);
  lineMetrics_[{size, weight}] = out;
  return out;
}

WrappedText PangoTextMeasurer::wrap(const AttributedText& text, double width,
                                    std::optional<int> lineLimit) const {
  PangoLayout* layout = newTextLayout(context_, text, RGBA::black(1));
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  if (lineLimit) {
    pango_layout_set_height(layout, -*lineLimit);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }
  WrappedText out;
  const char* all = pango_layout_get_text(layout);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    out.lines.push_back({std::string(all + line->start_index, static_cast<size_t>(line->length)),
                         static_cast<double>(logical.width) / PANGO_SCALE});
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  out.height = static_cast<double>(logical.height) / PANGO_SCALE;
  g_object_unref(layout);
  return out;
}

}  // namespace tavilune::ui
