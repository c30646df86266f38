/*
 * Turns spoken entries into the elements handed to a screen reader. Each entry is converted on its
 * own: its role decides where its value goes, and its hits are wrapped in closures that hold
 * copies of the press callback and the hit. An element can therefore outlive the entry it was made
 * from.
 */
#include "kit/Interface/pile_elements.h"

#include "base/overloaded.h"

namespace tavilune::kit {

ui::PresentedElement PileElements::of(const PileSpoken& entry, const ScreenRect& screenRect,
                                      const Press& press) {
  using Role = ui::PresentedElement::Role;
  ui::PresentedElement element;
  element.identifier = entry.id;
  element.label = entry.label;
  // Without a converter the frame stays empty rather than in the bar's coordinates.
  element.frame = screenRect ? screenRect(entry.frame) : ui::Rect{};
  element.enabled = entry.isEnabled;
  std::visit(base::overloaded{
                 [&](const PileSpoken::Role::Button&) {
                   element.role = Role::button;
                   // A value beside actions is what the element holds; alone it
                   // says what pressing does.
                   if (entry.value && entry.actions.empty()) element.hint = entry.value;
                   if (entry.value && !entry.actions.empty()) element.value = entry.value;
                 },
                 [&](const PileSpoken::Role::Text&) {
                   element.role = Role::staticText;
                   // Static text is given its words as both label and value.
                   element.value = entry.label;
                 },
                 [&](const PileSpoken::Role::Field&) {
                   element.role = Role::textField;
                   element.value = entry.value;
                 },
                 [&](const PileSpoken::Role::Toggle& toggle) {
                   element.role = Role::checkBox;
                   element.subrole = "switch";
                   element.value = toggle.on ? "1" : "0";
                 }},
             entry.role.value);
  // The element gets a press only when the entry has a hit, is enabled and a callback was given.
  if (entry.press && entry.isEnabled && press) {
    element.press = [press, hit = *entry.press] { return press(hit); };
  }
  // Named actions run whether or not the entry is enabled.
  for (const auto& action : entry.actions) {
    // Without a callback the action is still listed by name, with nothing to run.
    ui::PresentedElement::Perform run;
    if (press) run = [press, hit = action.hit] { return press(hit); };
    element.actions.push_back({action.name, std::move(run)});
  }
  return element;
}

// The order is kept, because a group answers a hit with the later of two overlapping elements.
std::vector<ui::PresentedElement> PileElements::of(const std::vector<PileSpoken>& entries,
                                                   const ScreenRect& screenRect, const Press& press) {
  std::vector<ui::PresentedElement> out;
  out.reserve(entries.size());
  for (const auto& entry : entries) out.push_back(of(entry, screenRect, press));
  return out;
}

}  // namespace tavilune::kit
