/*
 * Builds the picture of an alert from nodes. `body` picks colours for the environment's scheme,
 * stacks the texts and buttons in a column and puts a bordered, shadowed panel behind it; `sheet`
 * places that view within a window's content and lays it out.
 */
#include "ui/alert_view.h"

#include "ui/control.h"

namespace tavilune::ui {

namespace {

struct Colors {
  RGBA panel, edge, label, plain, accent, red;
};

Colors colorsFor(const Environment& env) {
  if (env.colorScheme == ColorScheme::Dark)
    return {RGBA::hex(0x323232, 1), RGBA::white(0.15), RGBA::white(0.85), RGBA::white(0.14), RGBA::hex(0x0A84FF, 1),
            RGBA::hex(0xFF453A, 1)};
  return {RGBA::hex(0xECECEC, 1), RGBA::black(0.1), RGBA::black(0.85), RGBA::black(0.07), RGBA::hex(0x007AFF, 1),
          RGBA::hex(0xFF3B30, 1)};
}

// Only a default button that is not destructive gets the accent fill with a white title. A
// destructive one keeps the plain fill and a red title even when it comes first.
Node button(const platform::AlertButton& b, bool isDefault, const Colors& c) {
  const bool filled = isDefault && !b.destructive;
  const RGBA title = filled ? RGBA::white(1) : b.destructive ? c.red : c.label;
  return Text(TextRun(b.title, 13, FontWeight::Regular, false, 0, title), 1)
      .frame(widest(Alignment::center()))
      .frame(std::nullopt, 24)
      .background(Fill(Shape::roundedRectangle(6), filled ? c.accent : c.plain))
      .accessibility(controlAccessibility(ControlRole::Button, b.title));
}

}  // namespace

Node AlertView::body(const Environment& env) const {
  const Colors c = colorsFor(env);
  std::vector<Node> column{Text(TextRun(alert.message, 13, FontWeight::Bold, false, 0, c.label))};
  // Left out altogether when empty, so that its 6 points of top padding leave no gap.
  if (!alert.informativeText.empty())
    column.push_back(Text(TextRun(alert.informativeText, 11, FontWeight::Regular, false, 0, c.label)).padding({6, 0, 0, 0}));
  std::vector<Node> buttons;
  for (std::size_t i = 0; i < alert.buttons.size(); ++i) buttons.push_back(button(alert.buttons[i], i == 0, c));
  column.push_back(VStack(std::move(buttons), 8).padding({16, 0, 0, 0}));
  // The padding comes before the fixed width and so counts within it: of 260 points, 228 are left
  // for the texts and buttons.
  return VStack(std::move(column), 0)
      .padding(16)
      .frame(width, std::nullopt)
      .background(Fill(Shape::roundedRectangle(12), c.panel)
                      .overlay(StrokeBorder(Shape::roundedRectangle(12), c.edge, StrokeStyle::ofWidth(0.5)))
                      .shadow(RGBA::black(0.3), 12, 0, 6));
}

LaidOut AlertView::sheet(const platform::Alert& alert, const Environment& env, Size size,
                         const TextMeasurer& measurer) {
  // The outer frame grows to the whole size and aligns the alert to the top centre. In a window
  // 600 points wide the panel spans x 170 to 430 and starts at y 52.
  const Node hanging = view(AlertView{alert})
                           .padding({sheetTop, 0, 0, 0})
                           .frame(node::FlexFrame{std::nullopt, std::nullopt, kInfinity, std::nullopt, std::nullopt,
                                                  kInfinity, Alignment::top()});
  return layout(hanging, env, size, measurer);
}

}  // namespace tavilune::ui
