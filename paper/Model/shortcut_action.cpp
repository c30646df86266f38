/*
 * Gives each shortcut action three texts: a raw value, a title and a help sentence. Only the raw
 * value is turned back into an action, so the other two can be reworded without changing what
 * fromRawValue accepts. The switches have no default, which lets a compiler that checks enum
 * switches point out an action left without a text.
 */
#include "paper/Model/shortcut_action.h"

#include "paper/Model/choice.h"

namespace tavilune::paper {

std::optional<ShortcutAction> ShortcutAction::fromRawValue(std::string_view raw) {
  return choiceFromRaw<ShortcutAction>(raw);
}

// The views returned here point at string literals, so they outlive the action they were asked of.
std::string_view ShortcutAction::rawValue() const {
  switch (value_) {
    case toggleFlow:
      return "toggleFlow";
    case showFlow:
      return "showFlow";
    case yes:
      return "yes";
    case next:
      return "next";
    case pasteWhatFits:
      return "pasteWhatFits";
    case destinationMode:
      return "destinationMode";
    case capture:
      return "capture";
    case fillForward:
      return "fillForward";
    case pasteAllAs:
      return "pasteAllAs";
  }
  // Reached only when value_ is none of the nine cases, which a cast from a number could bring
  // about; the result is then an empty text.
  return {};
}

std::string_view ShortcutAction::title() const {
  switch (value_) {
    case toggleFlow:
      return "Turn Flow on or off";
    case showFlow:
      return "Show the Flow";
    case yes:
      return "Yes";
    case next:
      return "Next";
    case pasteWhatFits:
      return "Paste What Fits";
    case destinationMode:
      return "Destination Mode";
    case capture:
      return "Capture with a rectangle";
    case fillForward:
      return "Fill Forward";
    case pasteAllAs:
      return "Paste All As";
  }
  return {};
}

std::string_view ShortcutAction::sentence() const {
  switch (value_) {
    case toggleFlow:
      return "Once it is on, each copy joins the Flow.";
    case showFlow:
      return "Opens it where the bar is, or under the key in the menu bar.";
    case yes:
      // The two literals join into one string, so the \n is the only line break.
      return "Says yes to the proposal in the bar.\n"
             "It is Tavilune’s key only while a proposal shows.";
    case next:
      return "Copies the next item. The Mac’s ⌘V then pastes it.";
    case pasteWhatFits:
      return "Pastes the item that fits the field you are in.";
    case destinationMode:
      return "Pick the fields of the window in front, then fill them.";
    case capture:
      return "Draw a rectangle: each value inside becomes an item.";
    case fillForward:
      return "Choose a direction: the items that wait fill the fields that follow.";
    case pasteAllAs:
      return "Choose a shape: every item that waits is pasted at once.";
  }
  return {};
}

}  // namespace tavilune::paper
