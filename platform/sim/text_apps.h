// Simulated applications with text fields: each has its fields in tab order
// and one focused field, which takes what the person types, a ⌘V (the general
// pasteboard's plain text, tabs and all) and Delete; the Tab key moves the
// focus to the next field.
// Launching the first one connects the key events to the fields.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/key_events.h"
#include "platform/sim/pasteboard.h"
#include "platform/sim/workspace.h"

namespace tavilune::platform::sim {

class TextApps {
 public:
  struct Field {
    std::string name;
    std::string text;
    friend bool operator==(const Field&, const Field&) = default;
  };
  struct App {
    int32_t pid = 0;
    std::string name;
    std::string bundleID;
    std::vector<Field> fields;
    // Index into `fields`; none before a field is focused or without fields.
    std::optional<std::size_t> focused;
    friend bool operator==(const App&, const App&) = default;
  };

  TextApps(Workspace& workspace, KeyEvents& keyEvents, Pasteboards& pasteboards);
  TextApps(const TextApps&) = delete;
  TextApps& operator=(const TextApps&) = delete;

  // Starts an application named `name` with `fields` in tab order and brings
  // it to the front; the first field takes the focus. False when an
  // application of that name runs.
  bool launch(const std::string& name, const std::vector<std::string>& fields);
  // Brings it to the front. False when no such application runs.
  bool activate(std::string_view name);
  // Brings it to the front with `field` focused, as a click into the field does.
  bool focus(std::string_view name, std::string_view field);

  // Text dropped on the field from a drag: the field takes the focus and the
  // text, the application stays where it is. False without such a field.
  bool dropText(std::string_view name, std::string_view field, std::string_view text);

  std::optional<App> app(std::string_view name) const;
  // The field's text; none when there is no such application or field.
  std::optional<std::string> text(std::string_view name, std::string_view field) const;
  std::vector<App> apps() const;

 private:
  void connect();
  // Moves what the front application's focused element received into its fields.
  void delivered();

  Workspace& workspace_;
  KeyEvents& keyEvents_;
  Pasteboards& pasteboards_;
  mutable std::mutex lock_;
  bool connected_ = false;
  int32_t nextPid_ = 1001;
  std::vector<App> apps_;
  // How much of each application's received text the fields have taken, by pid.
  std::map<int32_t, std::size_t> taken_;
};

}  // namespace tavilune::platform::sim
