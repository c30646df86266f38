// One element of a simulated form window, as a test or scenario writes it:
// its role, frame, names and how it answers accessibility and the keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/geometry.h"

namespace tavilune::platform::sim {

// One element of a simulated form window. Its frame is in points from the
// window's top-left corner, so it moves with the window. A field may be
// slow to take the focus, refuse or ignore writes, change what is pasted
// into it or never let its value be read.
struct FormElement {
  std::string role;
  std::optional<std::string> subrole{};
  Rect frame{};
  // A field that takes keys: its name among the application's fields.
  std::optional<std::string> field{};
  // A field's first text, or what a static text says.
  std::optional<std::string> text{};
  std::optional<std::string> title{};
  std::optional<std::string> description{};
  std::optional<std::string> identifier{};
  std::optional<std::string> placeholder{};
  // The static text (by what it says) that labels this field (`AXTitleUIElement`).
  std::optional<std::string> labelledBy{};
  // Absent: no such attribute; any kind of value may stand here.
  std::optional<AXValue> enabled{};
  std::optional<AXValue> editable{};
  bool valueSettable = true;
  bool answersSelection = true;
  // How a field answers a write of its selection or its value: it takes it,
  // refuses it, or says it took it and leaves everything as it was.
  enum class Write : uint8_t { taken, refused, ignored };
  Write selectionWrites = Write::taken;
  Write valueWrites = Write::taken;
  // The focus request (counting from 1) from which the field takes the
  // focus; 0: never. Every request answers success.
  int focusFrom = 1;
  // Its value never answers a read.
  bool valueUnreadable = false;
  // Reading its subrole fails.
  bool subroleFails = false;
  // What a ⌘V into the field makes of the pasted text.
  struct PasteFilter {
    enum class Kind : uint8_t { none, stripTrailingNewline, crlfToLf, upperCase, cut, refuse };
    Kind kind = Kind::none;
    std::size_t cutTo = 0;  // characters kept by `cut`
  };
  PasteFilter pasteFilter{};
  // The Tab key leaves the focus where it is, as a field that takes tabs does.
  bool keepsFocusOnTab = false;
  // Shown only once the application publishes its tree.
  bool unpublished = false;
  // Text the element draws in its frame and never publishes, as in a picture.
  std::optional<std::string> drawnText{};
  // The size of the text it shows, in points.
  double textSize = 13;
  // A broken tree: after its children it lists its own window and itself,
  // so a walk that does not remember what it visited goes round and round.
  bool listsItsWindowAndItself = false;
  std::vector<FormElement> children{};

  // Ready kinds.
  static FormElement textField(std::string name, Rect frame);
  static FormElement secureField(std::string name, Rect frame);
  static FormElement textArea(std::string name, Rect frame);
  static FormElement searchField(std::string name, Rect frame);
  static FormElement comboBox(std::string name, Rect frame);
  static FormElement checkBox(std::string title, Rect frame);
  static FormElement popUpButton(std::string title, Rect frame);
  static FormElement button(std::string title, Rect frame);
  static FormElement link(std::string title, Rect frame);
  static FormElement staticText(std::string text, Rect frame);
  static FormElement group(Rect frame, std::vector<FormElement> children);
  static FormElement webArea(Rect frame, std::vector<FormElement> children);
  static FormElement toolbar(Rect frame, std::vector<FormElement> children);
  static FormElement row(Rect frame, std::vector<FormElement> children);
  static FormElement cell(Rect frame, std::vector<FormElement> children);
};

}  // namespace tavilune::platform::sim
