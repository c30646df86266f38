// What the simulated text applications are made of and show: a field's
// text and selection, a running application's fields, a form to launch
// with its windows, and a window as the screen draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/sim/form_element.h"

namespace tavilune::platform::sim {

struct TextAppField {
  std::string name;
  std::string text;
  // The selection in UTF-16 code units; a caret when its length is 0.
  int64_t selectionLocation = 0;
  int64_t selectionLength = 0;
  bool secure = false;
  friend bool operator==(const TextAppField&, const TextAppField&) = default;
};
struct TextApp {
  int32_t pid = 0;
  std::string name;
  std::string bundleID;
  std::vector<TextAppField> fields;
  // Index into `fields`; none before a field is focused or without fields.
  std::optional<std::size_t> focused;
  std::optional<std::string> version{};
  friend bool operator==(const TextApp&, const TextApp&) = default;
};
// A window of a form: its title, its frame on the screen (accessibility
// space, top-left origin) and its elements.
struct TextAppWindow {
  std::string title;
  Rect frame;
  std::vector<FormElement> elements;
};
// What an application answers to the switches that make it publish its tree.
enum class TextAppSwitch : uint8_t { missing, off, on, failing };
struct TextAppForm {
  std::string name;
  std::optional<std::string> version{};
  // None: one made from the name.
  std::optional<std::string> bundleID{};
  // Front to back.
  std::vector<TextAppWindow> windows{};
  TextAppSwitch manualAccessibility = TextAppSwitch::missing;
  TextAppSwitch enhancedUserInterface = TextAppSwitch::off;
  // Writes of either switch are refused.
  bool refusesSwitches = false;
  // Unpublished elements show this long, or this many calls, after a switch was set.
  Nanoseconds publishDelay{0};
  int publishRequests = 0;
  // Its windows are drawn in the dark appearance.
  bool dark = false;
};
// A window as the screen shows it, for pictures.
struct ShownTextWindow {
  struct Box {
    Rect frame;
    std::string text;
    bool isField = false;
    bool secure = false;
    bool focused = false;
    double size = 13;
    // A field's name; empty for a text that is none.
    std::string field{};
  };
  std::string app;
  int32_t pid = 0;
  bool dark = false;
  std::string title;
  // The front application's front window.
  bool front = false;
  Rect frame;
  std::vector<Box> boxes;
};

}  // namespace tavilune::platform::sim
