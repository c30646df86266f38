// What a copy is, shown small: the glyph view, the document sheet of a file,
// and the kind cap that carries a picture, a sheet or the kind's icon.
#pragma once

#include <optional>
#include <string>

#include "kit/Interface/glyph.h"
#include "kit/Interface/item_kind.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/tokens.h"
#include "ui/image.h"
#include "ui/node.h"

namespace tavilune::kit {

// A glyph scaled from its design box to `size`, stroked `line` wide (not
// scaled) and filled, in the foreground colour.
struct GlyphView {
  Glyph glyph;
  double size = 16;
  double line = 1;

  GlyphView(Glyph g, double s, double l) : glyph(std::move(g)), size(s), line(l) {}
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const GlyphView&, const GlyphView&) = default;
};

// A page with a folded corner, two rules and an optional label, designed
// in a 22 × 28 box and scaled to the width it is given.
struct FileSheet {
  std::optional<std::string> label;

  static const ui::Path& page();
  static const ui::Path& fold();
  static const ui::Path& rules();

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const FileSheet&, const FileSheet&) = default;
};

struct KindCapView {
  ItemKind kind = ItemKind::text;
  double size = 22;
  std::optional<ui::Image> picture;
  std::optional<std::string> fileExtension;
  bool lid = false;
  std::optional<Glyph> sign;
  PileMetrics::Cap metrics;

  KindCapView(ItemKind k, double s, std::optional<ui::Image> p, std::optional<std::string> ext, bool l,
              PileMetrics::Cap m)
      : kind(k), size(s), picture(std::move(p)), fileExtension(std::move(ext)), lid(l), metrics(m) {}
  // A lid cap showing `sign`.
  static KindCapView lidCap(Glyph sign, double size, PileMetrics::Cap metrics);

  // The kind icon's size and line width for a cap of `size`.
  static std::pair<double, double> iconMeasures(double size);
  // A cap of `size` in `colors` whose face carries `mark`, centred.
  static ui::Node marked(const Tokens::Cap& colors, double size, const PileMetrics::Cap& metrics, ui::Node mark);

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const KindCapView&, const KindCapView&) = default;

 private:
  ui::Node cap(const ui::Environment& env) const;
};

}  // namespace tavilune::kit
