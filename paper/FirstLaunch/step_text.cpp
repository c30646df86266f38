/*
 * Wraps the shared text, layout and button controls with the settings the guide's steps have in
 * common, so a step passes only what differs. Each builder takes its content by value and returns
 * a new node, with no state behind it.
 */
#include "paper/FirstLaunch/step_text.h"

#include "paper/Controls/buttons.h"
#include "paper/Theme/p_text.h"
#include "ui/control.h"

namespace tavilune::paper {

ui::Node StepText(std::string string, double size, ui::FontWeight weight, double line, PaperTone tone) {
  return ui::view(PText(std::move(string), size, weight, line, tone, 0, ui::FontWeight::Semibold));
}

ui::Node Spread(ui::Node content) {
  // Only the maximum width is set, to infinity; the height stays that of the content.
  return content.frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt, std::nullopt,
                                           std::nullopt, ui::Alignment::leading()});
}

ui::Node AsHeader(ui::Node content) {
  ui::AccessibilityInfo info;
  info.element = ui::AccessibilityChildren::Combine;
  info.role = "staticText";
  info.traits = {"header"};
  return content.accessibility(info);
}

ui::Node StepButton(std::string title, bool primary, std::function<void()> action,
                    std::optional<std::string> spoken, std::optional<std::string> hint) {
  const PaperButtonStyle style{primary ? PaperButtonStyle::Kind::primary : PaperButtonStyle::Kind::plain,
                               PaperButtonStyle::Size::regular, false};
  ui::Node button = PaperButton(std::move(title), style, std::move(action));
  // Accessibility details are attached only when there is something to replace. If just one of the
  // two is given, the other stays unset.
  if (spoken || hint) {
    ui::AccessibilityInfo info;
    info.label = std::move(spoken);
    info.hint = std::move(hint);
    button = button.accessibility(info);
  }
  // Return goes to the primary button, so a foot should hold only one.
  return primary ? ui::DefaultAction(button) : button;
}

ui::Node TrailingButton(ui::Node button) { return ui::HStack({ui::Spacer(0), std::move(button)}); }

ui::Node PlainText(std::string string, double size, ui::FontWeight weight, ui::RGBA color) {
  return ui::Text(ui::TextRun(std::move(string), size, weight, false, 0, color), 1).fixedSize();
}

}  // namespace tavilune::paper
