/*
 * Draws a row of titles as buttons in a pill-shaped track and writes the index of the clicked one
 * through a binding. Switcher reads the binding when its body is built and makes one Segment per
 * title; only the chosen Segment carries the highlight, so a click shows once the control is built
 * again with the new index. The highlight has one geometry tag across all segments, which lets it
 * slide from one to another.
 */
#include "paper/Controls/switcher.h"

#include "paper/Controls/control_strokes.h"

#include "paper/Theme/paper.h"
#include "paper/Theme/pill.h"
#include "ui/control.h"

namespace tavilune::paper {

namespace {

constexpr double kTitleSize = 13;
constexpr double kSheenWidth = 1;
constexpr double kSheenBand = 1.5;

struct Segment {
  std::string title;
  bool chosen;
  bool small;
  std::string tag;
  ui::Node body(const ui::Environment& env) const {
    const Paper paper = paperOf(env);
    const auto m = PaperSwitcherMetrics::of(small);
    ui::Node face = ui::Text(ui::TextRun(title, kTitleSize, chosen ? ui::FontWeight::Semibold : ui::FontWeight::Regular,
                                         true, 0, paper.ink()),
                             1)
                        .fixedSize()
                        .padding({0, m.titlePadding, 0, m.titlePadding})
                        .frame(std::nullopt, m.segmentHeight);
    if (!chosen) return face;
    // The highlight sits behind the title and is as large as the whole segment. Under the shared
    // tag it counts as the same shape wherever it appears, so it moves instead of vanishing and
    // reappearing.
    return face.background(
        ui::ZStack({ui::Fill(Pill(), paper.wash()), ui::StrokeBorder(Pill(), paper.trackRule(), ui::StrokeStyle::ofWidth(kHairline))})
            .matchedGeometry(tag));
  }
  bool operator==(const Segment&) const = default;
};

struct Track {
  ui::Node body(const ui::Environment& env) const {
    const Paper paper = paperOf(env);
    const RGBA sheen = paper.dark ? RGBA::white(0.14) : RGBA::white(0.9);
    // The mask lets through only the top 1.5 points, so the sheen ring shows as a line of light
    // along the upper edge.
    const ui::Node band =
        ui::VStack({ui::Fill(ui::Shape::rectangle(), RGBA::black(1)).frame(std::nullopt, kSheenBand), ui::Spacer()}, 0);
    return ui::ZStack({ui::Fill(Pill(), paper.trackFill()), ui::StrokeBorder(Pill(), paper.trackRule(), ui::StrokeStyle::ofWidth(kHairline)),
                       ui::StrokeBorder(Pill(), sheen, ui::StrokeStyle::ofWidth(kSheenWidth)).mask(band)});
  }
  // A track has no fields to differ in; its colours come from the environment alone.
  bool operator==(const Track&) const { return true; }
};

// The control reads Reduce Motion for its animation; the binding makes every
// build a new one.
struct Switcher {
  std::string label;
  std::vector<std::string> titles;
  ui::Binding<int> selected;
  bool small;
  std::optional<std::string> hint;

  ui::Node body(const ui::Environment& env) const {
    const auto m = PaperSwitcherMetrics::of(small);
    const int chosen = selected.get();
    // The label is part of the tag, so switchers with different labels do not share a highlight.
    const std::string tag = "paper.switcher.selected/" + label;
    std::vector<ui::Node> segments;
    for (std::size_t i = 0; i < titles.size(); ++i) {
      // An index that matches no title, such as −1, leaves every segment plain.
      const bool isChosen = static_cast<int>(i) == chosen;
      const Segment face{titles[i], isChosen, small, tag};
      ui::AccessibilityInfo spoken = ui::controlAccessibility(ui::ControlRole::Button, titles[i]);
      if (isChosen) spoken.traits = {"selected"};
      // The closure holds its own copy of the binding and the index, so it does not depend on this
      // Switcher or the loop.
      auto pick = [binding = selected, index = static_cast<int>(i)] { binding.set(index); };
      segments.push_back(ui::Button(pick, [face](const ui::ControlState&) { return ui::view(face); }, Pill(), Pill())
                             .accessibility(spoken));
    }
    ui::Node control = ui::HStack(std::move(segments), 0).padding(m.trackPadding).background(ui::view(Track{}));
    // The animation is tied to the chosen index, so a change made outside the control slides just
    // as a click does.
    if (!env.reduceMotion)
      control = control.animation(ui::Curve::easeOut(PaperSwitcherMetrics::kMoveSeconds), std::to_string(chosen));
    ui::AccessibilityInfo container;
    // The container keeps its buttons as separate elements and adds the label and hint around
    // them.
    container.element = ui::AccessibilityChildren::Contain;
    container.label = label;
    container.hint = hint.value_or("");
    return control.accessibility(container);
  }
  bool operator==(const Switcher&) const { return false; }
};

}  // namespace

// The last number is the whole height and has to equal the segment height plus the track padding
// twice: 30 + 2 · 3 = 36, and 24 + 2 · 2 = 28.
PaperSwitcherMetrics PaperSwitcherMetrics::of(bool small) {
  return small ? PaperSwitcherMetrics{2, 12, 24, 28} : PaperSwitcherMetrics{3, 13, 30, 36};
}

ui::Node PaperSwitcherOf(std::string label, std::vector<std::string> titles, ui::Binding<int> selected, bool small,
                         std::optional<std::string> hint) {
  return ui::view(Switcher{std::move(label), std::move(titles), std::move(selected), small, std::move(hint)});
}

}  // namespace tavilune::paper
