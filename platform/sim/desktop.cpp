// Stepping and live running of the simulated desktop.
#include "platform/sim/desktop.h"

#include "base/idle_path.h"
#include "platform/sim/key_press.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tavilune::platform::sim {

namespace {
Clock& clockFor(Desktop::Mode mode, VirtualClock& stepped, SystemClock& live) {
  if (mode == Desktop::Mode::Live) return live;
  return stepped;
}

std::filesystem::path rootFor(Desktop::Mode mode, std::filesystem::path root) {
  if (!root.empty()) return root;
  if (mode == Desktop::Mode::Stepped) {
    // One folder a desktop, so desktops made one after another in a process
    // never see each other's files.
    static std::atomic<uint64_t> made{0};
    return std::filesystem::temp_directory_path() /
           ("tavilune-desktop-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
  }
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::filesystem::path(data) / "tavilune";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local" / "share" / "tavilune";
}
}  // namespace

Desktop::Desktop(Mode mode, std::filesystem::path root)
    : mode_(mode),
      ownedRoot_(mode == Mode::Stepped && root.empty() ? rootFor(mode, {}) : std::filesystem::path()),
      clock_(clockFor(mode, virtual_, system_)),
      executor_(std::make_unique<Executor>(clock_, mode == Mode::Live
                                                       ? Executor::SerialThreads::Own
                                                       : Executor::SerialThreads::OnMain)),
      files_(ownedRoot_.empty() ? rootFor(mode, std::move(root)) : ownedRoot_) {
  application_.whenTerminating([this] { pasteboards_.cancelReads(); });
  // Live, off the main thread; stepped, serial work runs on the main thread
  // between steps, so the rules are read before the first.
  if (mode == Mode::Live)
    DataDetector::readAheadOn(executor_->serialQueue("com.tavilune.data-detector"));
  else
    DataDetector::readLinkRules();
  // A key panel of ours is our key window as far as other applications see.
  windowServer_.onKeyChanged([this](bool panelIsKey) {
    workspace_.setOwnWindowKey(panelIsKey || ourWindows_.keyWindow() != nullptr);
  });
  application_.runIn(workspace_);
  accessibility_.setFrontApplication([this]() -> std::optional<int32_t> {
    const auto front = workspace_.frontmostApplication();
    if (!front) return std::nullopt;
    return front->pid;
  });
  // A press past our panels lands in another application's window; the
  // screen's y grows upward from the bottom of the menu-bar display, the
  // first one listed, whose top-left is accessibility's origin.
  pointer_.setPressBeneath([this](Point at) {
    double top = 0;
    if (const auto displays = screens_.activeDisplays(); displays && !displays->empty()) {
      top = displays->front().frame.maxY();
    }
    textApps_.press({at.x, top - at.y});
  });
  keyEvents_.setOwnKeys([this](const KeyEvent& event, bool ourAppInFront) {
    // A key panel of ours takes the keyboard with another application in
    // front: it never activates the application.
    if (!ourAppInFront && !windowServer_.keyPanel()) return false;
    if (event.type != EventType::keyDown) return true;
    executor_->main().post([this, event] {
      asKeyPress(event, keyboardLayout_, [this](const KeyPress& key) { return pressKey(key); });
    });
    return true;
  });
}

Desktop::~Desktop() {
  // A queue thread may be inside a read whose provider never answers: the
  // read gives up, the threads end, and only then do the areas go.
  pasteboards_.cancelReads();
  keyEvents_.setOwnKeys(nullptr);
  // The taps' threads take their last turns from the executor's driver.
  keyEvents_.stopLoops();
  executor_.reset();
  if (ownedRoot_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(ownedRoot_, ignored);
}

void Desktop::advance(Nanoseconds by) {
  const Nanoseconds target = clock_.uptime() + by;
  executor_->runUntilIdle();
  while (true) {
    auto due = executor_->nextDue();
    if (!due || *due > target) break;
    virtual_.advanceTo(*due);
    executor_->runUntilIdle();
  }
  virtual_.advanceTo(target);
  executor_->runUntilIdle();
}

TAVILUNE_IDLE_PATH void Desktop::run(const std::function<bool()>& done) {
  while (true) {
    executor_->runUntilIdle();
    if (done()) return;
    executor_->waitForWork();
  }
}

bool Desktop::pressKey(uint16_t keyCode, uint8_t modifiers, std::string_view characters) {
  return pressKey(KeyPress{KeyPress::Named::None, characters, keyCode, modifiers});
}

bool Desktop::pressKey(const KeyPress& press) {
  if (auto panel = windowServer_.keyPanel()) return panel->takeKey(press);
  std::shared_ptr<Window> key = ourWindows_.keyWindow();
  if (key && key->pressKey(press)) return true;
  if (!application_.isActive()) return false;
  const MenuItem* item = application_.menuItemFor(press.characters, press.modifiers);
  if (!item) return false;
  if (item->action) {
    item->action(*item);
    return true;
  }
  if (!key) return false;
  static const std::pair<std::string_view, EditAction> edits[] = {
      {"cut:", EditAction::cut}, {"copy:", EditAction::copy}, {"paste:", EditAction::paste},
      {"selectAll:", EditAction::selectAll}};
  if (item->responderAction == "performClose:") key->clickCloseButton();
  for (const auto& [name, action] : edits)
    if (item->responderAction == name) sendAction(*key, action);
  // The menu took the key, whether or not a responder did the action.
  return true;
}

}  // namespace tavilune::platform::sim
