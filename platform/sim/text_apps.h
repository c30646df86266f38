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
#include "platform/sim/form_element.h"
#include "platform/sim/form_publisher.h"
#include "platform/sim/form_tree.h"
#include "platform/sim/text_app_types.h"
#include "platform/sim/typed_keys.h"
#include "platform/sim/key_events.h"
#include "platform/sim/pasteboard.h"
#include "platform/sim/sheet_grids.h"
#include "platform/sim/workspace.h"

namespace tavilune::platform::sim {

class TextApps {
 public:
  using Field = TextAppField;
  using App = TextApp;
  using Window = TextAppWindow;
  using Switch = TextAppSwitch;
  using Form = TextAppForm;
  using Shown = ShownTextWindow;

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
  // Every window on the screen, back to front: the forms' and the windows of
  // the applications launched with bare fields, which accessibility does not see.
  std::vector<Shown> drawnWindows() const;

 private:
  using Node = FormNode;
  using LiveWindow = LiveFormWindow;
  using Tree = FormTree;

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
  std::vector<Shown> windowsLocked(bool withFieldWindows) const;
  // How the application answers one of the switches that make it publish its tree.
  void putSwitchLocked(int32_t pid, const char* name, Switch value, bool refuses);

  Workspace& workspace_;
  KeyEvents& keyEvents_;
  Pasteboards& pasteboards_;
  Accessibility* accessibility_;
  FormPublisher publisher_;
  TypedKeys typedKeys_;
  mutable std::mutex lock_;
  bool connected_ = false;
  int32_t nextPid_ = 1001;
  std::vector<App> apps_;
  std::map<int32_t, Tree> trees_;
  // Applications most recently in front first, for what lies over what.
  std::vector<int32_t> stacking_;
  // The windows of the applications launched with bare fields, by pid.
  std::map<int32_t, Rect> fieldWindows_;
  // Applications whose windows are drawn dark, by pid.
  std::set<int32_t> darkApps_;
  SheetGrids sheets_;
  // The fields made to keep the focus on Tab after launch, by pid and name.
  std::set<std::pair<int32_t, std::string>> tabStays_;
};

}  // namespace tavilune::platform::sim
