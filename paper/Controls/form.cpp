/*
 * Composes form rows, groups and field frames from stacks, padding and overlays. The functions
 * return plain nodes with fixed measures, while the small structs at the top leave their colours
 * to body, which reads the Paper when the node is built. Spacing is shared out between the parts:
 * rows carry their own padding, the group adds none, and the line between rows takes no height, so
 * the parts can be stacked in any number. Several functions also decide what is spoken, hiding
 * words that the control says itself.
 */
#include "paper/Controls/form.h"

#include "paper/Controls/control_strokes.h"

#include "paper/Controls/field_box.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/system_colors.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;

constexpr double kGroupRadius = 12;
constexpr double kRowMinHeight = 44;
constexpr double kRowSpacing = 12;
constexpr double kFieldPadding = 9;
// The border of a field that does not have the keyboard, used by the field frame alone.
const RGBA kFieldBorderLight = RGBA::black(0.15);
const RGBA kFieldBorderDark = RGBA::white(0.10);

ui::node::FlexFrame fullWidth() {
  ui::node::FlexFrame f;
  f.maxWidth = ui::kInfinity;
  f.alignment = ui::Alignment::leading();
  return f;
}

ui::Node rowLabel(std::string s) { return ui::view(PText(std::move(s), 13, FontWeight::Medium, 16)); }
ui::Node helpText(std::string s) {
  return ui::view(PText(std::move(s), 11, FontWeight::Regular, 14, PaperTone::secondary()));
}

// Views that read the Paper for their colours.
struct GroupGround {
  ui::Node body(const ui::Environment& env) const {
    const Paper paper = paperOf(env);
    const ui::Shape shape = ui::Shape::roundedRectangle(kGroupRadius);
    return ui::ZStack({ui::Fill(shape, paper.groupFill()), ui::StrokeBorder(shape, paper.groupRule(), ui::StrokeStyle::ofWidth(kHairline))});
  }
  // There are no fields to compare; the colours come from the environment, not from the value.
  bool operator==(const GroupGround&) const { return true; }
};

struct RowRule {
  double inset;
  ui::Node body(const ui::Environment& env) const {
    return ui::Fill(ui::Shape::rectangle(), paperOf(env).rowRule()).frame(std::nullopt, 1).padding({0, inset, 0, 0});
  }
  bool operator==(const RowRule&) const = default;
};

// The field's face behind it, or its border and ring over it.
struct FieldFrame {
  bool focused;
  double radius;
  bool edges;
  ui::Node body(const ui::Environment& env) const {
    const Paper paper = paperOf(env);
    const ui::Shape shape = ui::Shape::roundedRectangle(radius);
    // The face is drawn behind the content and the edges in front of it, so one struct is used
    // twice and `edges` picks the part.
    if (!edges) return ui::Fill(shape, paper.fieldFace());
    const SystemColors system = systemColorsOf(env);
    // The accent on a focused field takes precedence over the scheme; only an unfocused border
    // depends on dark or light.
    const RGBA border = focused ? system.accent : paper.dark ? kFieldBorderDark : kFieldBorderLight;
    // The ring's outline lies 1.5 outside the shape and its stroke of 3 is centred on it, so it
    // covers 0 to 3 points beyond the edge. Without focus the width is 0 and the ring stays in the
    // tree unseen. Since this part lies over the text field, it must not take hits, or clicks
    // would not reach the field.
    return ui::ZStack({ui::StrokeBorder(shape, border, ui::StrokeStyle::ofWidth(kHairline)),
                       ui::Stroke(shape.inset(-kRingOutset), paper.focusRing(system.keyboardFocus),
                                  ui::StrokeStyle::ofWidth(focused ? kRingWidth : 0))})
        .allowsHitTesting(false);
  }
  bool operator==(const FieldFrame&) const = default;
};

}  // namespace

ui::Node PaperGroup(std::vector<ui::Node> rows) {
  // Any spacing here would open gaps between the rows, and RowLine would no longer sit on the edge
  // of the next one.
  return ui::VStack(std::move(rows), 0, ui::HAlign::Leading).frame(fullWidth()).background(ui::view(GroupGround{}));
}

ui::Node RowLine(double inset) {
  // A clear strip of height 0 carries the line as an overlay aligned to its top, so the line hangs
  // down over the next row. The raised zIndex keeps that row, which comes later in the stack, from
  // covering it.
  return ui::Fill(ui::Shape::rectangle(), RGBA::clear())
      .frame(std::nullopt, 0)
      .overlay(ui::view(RowRule{inset}), ui::Alignment::top())
      .zIndex(1)
      .accessibilityHidden();
}

ui::Node SectionTitle(std::string string, double top, double bottom) {
  ui::AccessibilityInfo header;
  header.element = ui::AccessibilityChildren::Combine;
  header.role = "staticText";
  header.traits = {"header"};
  return ui::view(PText(std::move(string), 13, FontWeight::Semibold, 16)).padding({top, 0, bottom, 0}).accessibility(header);
}

ui::Node FormRow(std::string label, std::optional<std::string> help, bool controlSpeaks, ui::Node control,
                 ui::Node extra) {
  // Hides only the label and help; `extra` is added without it and stays spoken whatever
  // `controlSpeaks` says.
  auto words = [controlSpeaks](ui::Node n) { return controlSpeaks ? n.accessibilityHidden() : n; };
  std::vector<ui::Node> column{words(rowLabel(std::move(label)))};
  if (help) column.push_back(words(helpText(std::move(*help))));
  if (extra) column.push_back(std::move(extra));
  ui::node::FlexFrame tall;
  tall.minHeight = kRowMinHeight;
  // The column takes all the spare width, which pushes the control to the trailing edge. The
  // minimum height is applied outside the padding: content up to 30 high gives 30 + 7 + 7 = 44,
  // and taller content makes the row grow. The fixed vertical size keeps a row from stretching in
  // a tall space.
  return ui::HStack({ui::VStack(std::move(column), 0, ui::HAlign::Leading).frame(fullWidth()), std::move(control)},
                    kRowSpacing)
      .padding({7, 16, 7, 14})
      .frame(tall)
      .fixedSize(false, true);
}

ui::Node WideRow(std::string label, std::string help, ui::Node control) {
  // The spacer may shrink to 0, so a wide control can use all the room beside the label. The label
  // and help are hidden in every case, so the control must bring its own spoken name.
  return ui::VStack({ui::HStack({rowLabel(std::move(label)).accessibilityHidden(), ui::Spacer(0), std::move(control)},
                                kRowSpacing),
                     helpText(std::move(help)).accessibilityHidden()},
                    4, ui::HAlign::Leading)
      .padding({7, 16, 8, 14});
}

ui::Node RefusalView(std::string line1, std::string line2) {
  ui::AccessibilityInfo one;
  // Combining joins the sign and both lines, so the warning is not read out in pieces.
  one.element = ui::AccessibilityChildren::Combine;
  return ui::HStack({ui::view(WarnSign{14}).padding({1, 0, 0, 0}),
                     ui::VStack({ui::view(PText(std::move(line1), 13, FontWeight::Semibold, 16)), helpText(std::move(line2))},
                                1, ui::HAlign::Leading)},
                    7, ui::VAlign::Top)
      .accessibility(one);
}

ui::Node PaperFieldChrome(ui::Node content, bool focused, double height, double radius, std::function<void()> focus) {
  // The order matters. Padding and height come first, so the box behind covers the whole frame and
  // holds the text field's centre, which is how the box finds it. Each later background lies
  // further back, so the FieldBox is in front of the painted face and receives clicks that miss
  // the text.
  return content.padding({0, kFieldPadding, 0, kFieldPadding})
      .frame(std::nullopt, height)
      .background(FieldBox(std::move(focus)))
      .background(ui::view(FieldFrame{focused, radius, false}))
      .overlay(ui::view(FieldFrame{focused, radius, true}));
}

}  // namespace tavilune::paper
