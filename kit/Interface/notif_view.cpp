/*
 * Turns finished content and its measured layout into the node tree of the bar. The body stacks a
 * glass surface, the face and an optional progress line; the face lines up the key cap, the caps
 * and signs beside it, the words, the count and the button. Words come from the layout, while the
 * content decides which parts appear. Cross-fades hang on one identity string, so a change that
 * string leaves out swaps in without a fade.
 */
#include "kit/Interface/notif_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/Interface/glass_surface.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/keycap_view.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/notif_button.h"
#include "kit/Interface/record_name.h"

namespace tavilune::kit {

using namespace ui;

namespace {

const Tokens& tokensFor(const Environment& env) {
  return env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
}

}  // namespace

// The members are set in the order they are declared, so the width and the takeover read the
// layout and seat already moved into the members, not the emptied parameters. Declaring `width`
// before `layout`, or `takes` before `seat`, would break this.
NotifView::NotifView(NotifContent c, NotifLayout l, std::optional<Image> p, std::optional<double> w, PileMetrics m,
                     bool b, std::optional<std::string> s, bool t)
    : content(std::move(c)),
      layout(std::move(l)),
      picture(std::move(p)),
      width(w.value_or(layout.width)),
      metrics(std::move(m)),
      bare(b),
      seat(std::move(s)),
      takes(t && seat.has_value()) {}

// The count, button and key are left out, so a step from "2 of 5" to "3 of 5" alone does not
// change the identity.
std::string NotifView::said() const {
  std::string out = content.itemID.value_or("") + "|" + content.primary + "|";
  for (const auto& run : layout.reason) out += run.text;
  return out;
}

// "docs/Report.pdf" gives "PDF" if the length limit allows three characters. A name without a dot,
// with only a leading dot such as ".profile", or ending in a dot gives none.
std::optional<std::string> NotifView::fileExtension() const {
  const std::optional<ItemKind> kind = content.kind ? content.kind : content.leadingKind;
  if (kind != ItemKind::file) return std::nullopt;
  const std::string& name = content.primary;
  const size_t slash = name.find_last_of('/');
  // Folders are cut off first, so the dot in "v1.2/README" is not taken for the start of an
  // extension.
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  const size_t dot = last.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  std::string ext = last.substr(dot + 1);
  if (ext.empty() || graphemeCount(ext) > static_cast<size_t>(metrics.cap.sheetLabelMax)) return std::nullopt;
  // The unsigned parameter matters: toupper is undefined for the negative values a plain char can
  // hold.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::toupper(ch); });
  return ext;
}

// A seat outranks the pressed look. Without a seat, content.key must be set, since the last branch
// reads it unchecked; the face calls this only when there is a key.
Node NotifView::keyCap(const Tokens& t) const {
  Node cap;
  if (seat) {
    cap = view(KeycapView(NotifContent::Key::hollow, metrics.key, *seat, t.label));
  } else if (content.key == NotifContent::Key::pressed) {
    cap = view(KeycapView(NotifContent::Key::pressed, metrics.key.pressed(), "⌘V", std::nullopt));
  } else {
    cap = view(KeycapView(*content.key, metrics.key, "⌘V", std::nullopt));
  }
  // A pressed cap is lower by its lip and rests on the same bottom line.
  return cap.frame(std::nullopt, metrics.key.height, Alignment::bottom());
}

// Beside a key, the kind cap and the sign may both appear. Without one, a single larger item leads
// the row: the leading kind first, then the auto sign's cap, then any other sign.
std::vector<Node> NotifView::beside(const Tokens& t) const {
  const auto signGlyph = [&](NotifContent::Sign sign) {
    return view(GlyphView(NotifContent::glyph(sign), metrics.sign.glyph, metrics.sign.stroke))
        .foregroundColor(sign == NotifContent::Sign::keyboard ? t.label2 : t.label)
        .frame(metrics.sign.box, metrics.sign.box);
  };
  const auto kindCap = [&](ItemKind kind, double size) {
    return view(KindCapView(kind, size, picture, fileExtension(), false, metrics.cap));
  };
  std::vector<Node> out;
  const EdgeInsets inset{0, metrics.notif.afterKeyInset, 0, 0};
  if (content.key) {
    if (content.kind) out.push_back(kindCap(*content.kind, metrics.cap.inNotif).padding(inset));
    if (content.sign) out.push_back(signGlyph(*content.sign).padding(inset));
  } else if (content.leadingKind) {
    out.push_back(kindCap(*content.leadingKind, metrics.cap.leading));
  } else if (content.sign == NotifContent::Sign::autoSign) {
    out.push_back(view(KindCapView::lidCap(Glyphs::autoSign(), metrics.cap.leading, metrics.cap)));
  } else if (content.sign) {
    // The outer frame gives the sign the width of a leading kind cap, so the words start at the
    // same place after either.
    out.push_back(signGlyph(*content.sign).frame(metrics.cap.leading, metrics.cap.leading));
  }
  return out;
}

Node NotifView::words(const Tokens& t) const {
  const auto& type = metrics.type;
  AttributedText primary = RecordName::text(content.name, t, metrics);
  // Tracking is stored as a share of the type size, so it is multiplied out here. A blank field's
  // title takes the secondary label color.
  primary.runs.push_back(TextRun{layout.primary, type.value, FontWeight::Semibold, true, type.value * type.valueTracking,
                                 content.kind == ItemKind::blank ? t.label2 : t.label});
  std::vector<Node> lines{Text(primary, 1).frame(std::nullopt, type.valueLine, Alignment::leading())};
  if (!layout.reason.empty()) {
    AttributedText reason;
    for (const auto& run : layout.reason)
      reason.runs.push_back(run.isChord ? TextRun{run.text, type.reason, FontWeight::Medium, true,
                                                  type.reason * type.chordTracking, t.label}
                                        : TextRun{run.text, type.reason, FontWeight::Regular, true,
                                                  type.reason * type.reasonTracking, t.label2});
    lines.push_back(Text(reason, 1).frame(std::nullopt, type.reasonLine, Alignment::leading()));
  }
  return VStack(std::move(lines), metrics.notif.lineGap, HAlign::Leading)
      .frame(widest(Alignment::leading()));
}

// Needs content.count to be set, which the face checks. A tag goes in front, as in "tag · 2 of 5".
Node NotifView::countText(const Tokens& t) const {
  const double size = metrics.type.count;
  std::vector<TextRun> runs;
  if (content.tag) {
    runs.push_back(TextRun{*content.tag, size, FontWeight::Regular, true, 0, t.label});
    runs.push_back(TextRun{" · ", size, FontWeight::Regular, true, 0, t.label2});
  }
  runs.push_back(TextRun{content.count->strong, size, FontWeight::Semibold, true, 0, t.label});
  runs.push_back(TextRun{content.count->rest, size, FontWeight::Regular, true, 0, t.label2});
  return Text(AttributedText(std::move(runs)), 1).fixedSize();
}

Node NotifView::progressLine(double p, double width, const PileMetrics& metrics, const Tokens& t) {
  // A fraction of 0.25 in a width of 200 fills 50, and 1.4 fills the whole 200.
  const double filled = p >= 0 ? std::min(p, 1.0) : 0;  // also 0 for a fraction that is not a number
  return ZStack({Fill(Shape::rectangle(), t.progressTrack),
                 Fill(Shape::rectangle(), t.progressFill).frame(filled * width, metrics.notif.progressHeight)},
                Alignment::leading())
      .frame(width, metrics.notif.progressHeight);
}

// Needs content.progress to be set, which the body checks. The animation is keyed by the fraction
// written with six decimals, and the spacer pushes the line to the bottom edge.
Node NotifView::progress(const Tokens& t) const {
  const double p = *content.progress;
  const Node line =
      progressLine(p, width, metrics, t).animation(Curve::easeOut(metrics.timing.crossFade), std::to_string(p));
  return VStack({Spacer(), line}, 0);
}

Node NotifView::face(const Tokens& t) const {
  const auto& n = metrics.notif;
  std::vector<Node> row = beside(t);
  row.push_back(words(t));
  if (content.count) row.push_back(countText(t));
  // A button is drawn only when the layout also has a rectangle for it; just its size is used, as
  // the row sets the place.
  if (content.button && layout.button) {
    const Rect& b = *layout.button;
    const Node button = content.buttonIsLink
                            ? view(NotifLink{*content.button, metrics})
                            : view(NotifButton(*content.button, content.buttonKey, metrics, layout.keyCap.value_or(16)));
    row.push_back(button.frame(b.width, b.height));
  }
  const std::string identity = said();
  // The key cap stays outside this node, so it holds still while the words cross-fade and remains
  // visible during a takeover. Opacity hides the rest without removing it, so the row keeps its
  // arrangement.
  const Node inner = ZStack({HStack(std::move(row), n.spacing).id(identity).transition(TransitionKind::Opacity)},
                            Alignment::leading())
                         .opacity(takes ? 0 : 1);
  std::vector<Node> outer;
  if (content.key) outer.push_back(keyCap(t));
  outer.push_back(inner);
  const Curve fade = Curve::easeOut(metrics.timing.crossFade);
  return HStack(std::move(outer), n.spacing)
      .animation(fade, identity)
      .animation(fade, takes ? "takes" : "gives")
      .padding(EdgeInsets{0, n.paddingLeading, 0, content.button ? n.buttonTrailing : n.paddingTrailing})
      .frame(width, n.height);
}

Node NotifView::body(const Environment& env) const {
  const Tokens& t = tokensFor(env);
  if (bare) return face(t);
  const Shape shape = Shape::roundedRectangle(metrics.notif.radius);
  std::vector<Node> layers{view(GlassSurface(shape, 0)).frame(width, metrics.notif.height), face(t)};
  // Clipping to the bar's shape keeps the ends of the line inside the rounded corners.
  if (content.progress) layers.push_back(progress(t).frame(width, metrics.notif.height).clip(shape));
  AccessibilityInfo spoken;
  spoken.element = AccessibilityChildren::Ignore;
  spoken.label = content.spoken();
  return ZStack(std::move(layers)).accessibility(spoken);
}

}  // namespace tavilune::kit
