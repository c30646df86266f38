// Text fields of the simulated applications, fed from the key events.
#include "platform/sim/text_apps.h"

#include <algorithm>
#include <cctype>

namespace tavilune::platform::sim {
namespace {

std::string bundleIDFor(std::string_view name) {
  std::string id = "com.example.";
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return id;
}

}  // namespace

TextApps::TextApps(Workspace& workspace, KeyEvents& keyEvents, Pasteboards& pasteboards)
    : workspace_(workspace), keyEvents_(keyEvents), pasteboards_(pasteboards) {}

bool TextApps::launch(const std::string& name, const std::vector<std::string>& fields) {
  RunningApplication running;
  {
    std::lock_guard guard(lock_);
    if (std::any_of(apps_.begin(), apps_.end(), [&](const App& a) { return a.name == name; })) {
      return false;
    }
    App app{.pid = nextPid_++,
            .name = name,
            .bundleID = bundleIDFor(name),
            .fields = {},
            .focused = std::nullopt};
    for (const auto& field : fields) app.fields.push_back(Field{.name = field, .text = {}});
    if (!app.fields.empty()) app.focused = 0;
    running = RunningApplication{.pid = app.pid, .bundleID = app.bundleID, .name = app.name};
    apps_.push_back(std::move(app));
    taken_[running.pid] = keyEvents_.text(running.pid).size();
  }
  connect();
  workspace_.launch(running);
  // A launched application comes to the front, as it does for the person.
  workspace_.activate(running.pid);
  return true;
}

bool TextApps::activate(std::string_view name) {
  const auto found = app(name);
  if (!found) return false;
  workspace_.activate(found->pid);
  return true;
}

bool TextApps::focus(std::string_view name, std::string_view field) {
  int32_t pid = 0;
  {
    std::lock_guard guard(lock_);
    auto it =
        std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.name == name; });
    if (it == apps_.end()) return false;
    auto at = std::find_if(it->fields.begin(), it->fields.end(),
                           [&](const Field& f) { return f.name == field; });
    if (at == it->fields.end()) return false;
    it->focused = static_cast<std::size_t>(at - it->fields.begin());
    pid = it->pid;
  }
  workspace_.activate(pid);
  return true;
}

bool TextApps::dropText(std::string_view name, std::string_view field, std::string_view text) {
  std::lock_guard guard(lock_);
  auto it = std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.name == name; });
  if (it == apps_.end()) return false;
  auto at = std::find_if(it->fields.begin(), it->fields.end(), [&](const Field& f) { return f.name == field; });
  if (at == it->fields.end()) return false;
  it->focused = static_cast<std::size_t>(at - it->fields.begin());
  at->text += text;
  return true;
}

std::optional<TextApps::App> TextApps::app(std::string_view name) const {
  std::lock_guard guard(lock_);
  for (const App& each : apps_) {
    if (each.name == name) return each;
  }
  return std::nullopt;
}

std::optional<std::string> TextApps::text(std::string_view name, std::string_view field) const {
  std::lock_guard guard(lock_);
  for (const App& each : apps_) {
    if (each.name != name) continue;
    for (const Field& f : each.fields) {
      if (f.name == field) return f.text;
    }
  }
  return std::nullopt;
}

std::vector<TextApps::App> TextApps::apps() const {
  std::lock_guard guard(lock_);
  return apps_;
}

void TextApps::connect() {
  {
    std::lock_guard guard(lock_);
    if (connected_) return;
    connected_ = true;
  }
  Pasteboard& general = pasteboards_.general();
  keyEvents_.setPasteSource([&general]() -> std::optional<std::string> {
    const auto bytes = general.data(0, "public.utf8-plain-text");
    if (!bytes || !*bytes) return std::nullopt;
    return std::string((*bytes)->begin(), (*bytes)->end());
  });
  keyEvents_.setOnDelivered([this] { delivered(); });
}

void TextApps::delivered() {
  std::vector<int32_t> pids;
  {
    std::lock_guard guard(lock_);
    for (const App& app : apps_) pids.push_back(app.pid);
  }
  for (int32_t pid : pids) {
    const std::string received = keyEvents_.text(pid);
    const std::vector<std::size_t> tabKeys = keyEvents_.tabKeys(pid);
    std::lock_guard guard(lock_);
    auto app = std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.pid == pid; });
    std::size_t& taken = taken_[pid];
    Field* field = app->focused ? &app->fields[*app->focused] : nullptr;
    if (received.size() < taken) {
      // Delete took a character from the focused element.
      if (field)
        field->text.resize(field->text.size() -
                           std::min(field->text.size(), taken - received.size()));
      taken = received.size();
      continue;
    }
    for (std::size_t at = taken; at < received.size(); ++at) {
      const char c = received[at];
      // Only a Tab key moves the focus; a pasted tab goes into the field.
      if (c == '\t' && std::find(tabKeys.begin(), tabKeys.end(), at) != tabKeys.end()) {
        if (app->fields.empty()) continue;
        app->focused = app->focused ? (*app->focused + 1) % app->fields.size() : 0;
        field = &app->fields[*app->focused];
      } else if (field) {
        field->text += c;
      }
    }
    taken = received.size();
  }
}

}  // namespace tavilune::platform::sim
