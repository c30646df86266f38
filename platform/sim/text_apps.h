// Simulated applications with text fields: each has its fields in tab order
// and one focused field, which takes what the person types, a ⌘V (the general
// pasteboard's plain text, tabs and all, through the field's paste filter)
// and Delete in place of its selected text; ⌘A selects all its text; the
// Tab key moves the focus to the next field (⇧Tab to the one before) with
// all its text selected. Launching the first one connects the key events to the fields.
// An application launched with a form also has windows, front to back, whose
// element trees accessibility sees and writes into (focus, selection, text,
// the switches that make it publish its tree).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility.h"
#include "platform/geometry.h"
#include "platform/sim/accessibility.h"
#include "platform/sim/key_events.h"
#include "platform/sim/pasteboard.h"
#include "platform/sim/workspace.h"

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

class TextApps {
 public:
  struct Field {
    std::string name;
    std::string text;
    // The selection in UTF-16 code units; a caret when its length is 0.
    int64_t selectionLocation = 0;
    int64_t selectionLength = 0;
    bool secure = false;
    friend bool operator==(const Field&, const Field&) = default;
  };
  struct App {
    int32_t pid = 0;
    std::string name;
    std::string bundleID;
    std::vector<Field> fields;
    // Index into `fields`; none before a field is focused or without fields.
    std::optional<std::size_t> focused;
    std::optional<std::string> version{};
    friend bool operator==(const App&, const App&) = default;
  };
  // A window of a form: its title, its frame on the screen (accessibility
  // space, top-left origin) and its elements.
  struct Window {
    std::string title;
    Rect frame;
    std::vector<FormElement> elements;
  };
  // What an application answers to the switches that make it publish its tree.
  enum class Switch : uint8_t { missing, off, on, failing };
  struct Form {
    std::string name;
    std::optional<std::string> version{};
    // None: one made from the name.
    std::optional<std::string> bundleID{};
    // Front to back.
    std::vector<Window> windows{};
    Switch manualAccessibility = Switch::missing;
    Switch enhancedUserInterface = Switch::off;
    // Writes of either switch are refused.
    bool refusesSwitches = false;
    // Unpublished elements show this long, or this many calls, after a switch was set.
    Nanoseconds publishDelay{0};
    int publishRequests = 0;
    // Its windows are drawn in the dark appearance.
    bool dark = false;
  };
  // A window as the screen shows it, for pictures.
  struct Shown {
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
    Rect frame;
    std::vector<Box> boxes;
  };

  TextApps(Workspace& workspace, KeyEvents& keyEvents, Pasteboards& pasteboards,
           Accessibility* accessibility = nullptr);
  TextApps(const TextApps&) = delete;
  TextApps& operator=(const TextApps&) = delete;

  // Starts an application named `name` with `fields` in tab order and brings
  // it to the front; the first field takes the focus. False when an
  // application of that name runs.
  bool launch(const std::string& name, const std::vector<std::string>& fields);
  // The same with a form: its fields are the text elements that name one,
  // in the order of the windows and their trees.
  bool launch(const Form& form);
  // A running form shows its elements only once asked through either
  // switch, which now answer as given. False without such a form.
  bool publishOnlyWhenAsked(std::string_view name, Switch manual, Switch enhanced);
  // Changes how a running form's field answers. False without such a field.
  bool changeField(std::string_view name, std::string_view field,
                   const std::function<void(FormElement&)>& change);
  // Brings it to the front. False when no such application runs.
  bool activate(std::string_view name);
  // Brings it to the front with `field` focused, as a click into the field does.
  bool focus(std::string_view name, std::string_view field);
  // A press at a screen point (accessibility space): the deepest element of
  // the front-most window there takes the focus, and its window and
  // application come to the front. False when no window is there.
  bool press(AXPoint at);

  // Text dropped on the field from a drag: the field takes the focus and the
  // text, the application stays where it is. False without such a field.
  bool dropText(std::string_view name, std::string_view field, std::string_view text);

  // Windows of a form, by index front to back.
  bool moveWindow(std::string_view name, std::size_t window, AXPoint to);
  bool resizeWindow(std::string_view name, std::size_t window, AXSize to);
  bool closeWindow(std::string_view name, std::size_t window);
  bool raiseWindow(std::string_view name, std::size_t window);
  // Elements of a form: by the window and the child indexes down to it.
  std::optional<AXElement> element(std::string_view name, std::size_t window,
                                   const std::vector<std::size_t>& path) const;
  std::optional<AXElement> windowElement(std::string_view name, std::size_t window) const;
  std::optional<AXElement> fieldElement(std::string_view name, std::string_view field) const;
  // Adds an element as the last child of `parent` (an element or a window's).
  std::optional<AXElement> addElement(const AXElement& parent, const FormElement& element);
  // The element and all below it leave the tree; calls to them fail as gone.
  bool removeElement(const AXElement& element);

  // A spreadsheet: one window with a grid of cells named "A1", "B1", … by
  // column letter and row number, the focused one an `AXCell` with a frame.
  // A ⌘V of plain text fills cells from the focused one: rows at line feeds,
  // cells at tabs, a quoted cell unquoted; the Tab key moves to the next cell.
  bool launchSheet(const std::string& name, int rows, int columns);
  // The cell the row and column (both from 0) name: "B2" for 1, 1.
  static std::string cellName(int row, int column);
  // The rows of cells a pasted text fills, each cell unquoted.
  static std::vector<std::vector<std::string>> sheetCells(std::string_view text);
  // From now on the Tab key leaves the focus in that field; false when there is no such field.
  bool keepFocusOnTab(std::string_view name, std::string_view field);
  // The spreadsheet's cells by row; none when `name` is no spreadsheet.
  std::optional<std::vector<std::vector<std::string>>> cells(std::string_view name) const;

  std::optional<App> app(std::string_view name) const;
  // The field's text; none when there is no such application or field.
  std::optional<std::string> text(std::string_view name, std::string_view field) const;
  std::vector<App> apps() const;
  // Every open form window, back to front as the screen stacks them.
  std::vector<Shown> shownWindows() const;

 private:
  struct Node {
    AXElement element;
    FormElement spec;  // without its children
    std::vector<std::size_t> children;
    std::optional<std::size_t> parent;
    std::size_t window = 0;
    bool gone = false;
    int focusRequests = 0;
  };
  struct LiveWindow {
    AXElement element;
    std::string title;
    Rect frame;
    std::vector<std::size_t> roots;
  };
  struct Tree {
    std::vector<Node> nodes;
    // Front to back.
    std::vector<LiveWindow> windows;
    // The element with the focus when it is not a field.
    std::optional<std::size_t> focusedOther;
  };

  void connect();
  // Moves what the front application's focused element received into its fields.
  void delivered();
  App* findLocked(std::string_view name);
  App* findLocked(int32_t pid);
  std::size_t addNodeLocked(Tree& tree, const FormElement& spec, std::optional<std::size_t> parent,
                            std::size_t window, App& app);
  std::optional<std::size_t> nodeOfLocked(const Tree& tree, const AXElement& element) const;
  std::optional<std::size_t> deepestLocked(const Tree& tree, std::size_t node, AXPoint at) const;
  void focusNodeLocked(App& app, Tree& tree, std::size_t node);
  void removeNodeLocked(Tree& tree, std::size_t node, App& app);
  Accessibility::WriteAnswer written(const AXElement& element, const std::string& attribute,
                                     const AXValue& value);
  // The front application's focused field's filter applied to pasted text.
  std::string filteredPaste(std::string text);
  const FormElement* focusedSpecLocked(const App& app) const;
  // Tells accessibility what the application shows now: everything, or
  // only what keys and focus change.
  void publishAllLocked(const App& app);
  void publishStateLocked(const App& app);
  void raiseLocked(int32_t pid);
  // How the application answers one of the switches that make it publish its tree.
  void putSwitchLocked(int32_t pid, const char* name, Switch value, bool refuses);

  Workspace& workspace_;
  KeyEvents& keyEvents_;
  Pasteboards& pasteboards_;
  Accessibility* accessibility_;
  mutable std::mutex lock_;
  bool connected_ = false;
  int32_t nextPid_ = 1001;
  std::vector<App> apps_;
  std::map<int32_t, Tree> trees_;
  // Applications most recently in front first, for what lies over what.
  std::vector<int32_t> stacking_;
  // How much of each application's received text the fields have taken, by pid.
  std::map<int32_t, std::size_t> taken_;
  // Applications whose windows are drawn dark, by pid.
  std::set<int32_t> darkApps_;
  // How many of each application's received moves (⌘A, ⇧Tab) the fields have taken.
  std::map<int32_t, std::size_t> movesTaken_;
  // The spreadsheets' columns, by pid.
  std::map<int32_t, int> sheetColumns_;
  // The fields made to keep the focus on Tab after launch, by pid and name.
  std::set<std::pair<int32_t, std::string>> tabStays_;

  // Fills the spreadsheet's cells from the focused one with `text`.
  void fillCellsLocked(App& app, std::string_view text);
};

}  // namespace tavilune::platform::sim
