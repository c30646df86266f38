// A paste coordinator on the simulated desktop with a real engine, a plain
// text pasteboard, a settle clock and a key budget, for the coordinator's
// tests and benchmarks.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/Services/global_shortcut_manager.h"
#include "app/Services/key_tags.h"
#include "app/Services/paste_coordinator.h"
#include "core/ffi/tavilune_engine.h"
#include "kit/Diagnostics/journal.h"
#include "platform/published.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::testing {

class CoordinatorHarness {
 public:
  static constexpr int32_t notes = 100;
  static constexpr const char* plainText = "public.utf8-plain-text";

  explicit CoordinatorHarness(
      platform::sim::Desktop::Mode mode = platform::sim::Desktop::Mode::Stepped,
      core::SettingsData settings = roomySettings(), std::filesystem::path root = {})
      : desktop(mode, std::move(root)), store({.engineSettings = settings, .clock = &desktop.clock()}) {
    desktop.system().setInputMonitoring(true);
    desktop.workspace().launch({notes, "com.example.notes", "Notes"});
    desktop.workspace().activate(notes);
    desktop.keyEvents().setPasteSource([this] { return clipboardText(); });
    engine->set_enabled(true);
    store.refresh();
  }

  static core::SettingsData roomySettings() {
    return core::SettingsData{.max_items = 1000,
                              .max_memory_bytes = 1ull << 32,
                              .full_behavior = core::FullBehaviorKind::Refuse,
                              .remove_after_paste = false,
                              .separator = core::SeparatorKind::Newline,
                              .custom_separator = "",
                              .clear_on_quit = true,
                              .sequential_separator_on = false,
                              .sequential_separator_kind = core::SeparatorKind::Comma,
                              .sequential_custom_separator = ""};
  }

  // Forgets the last paste, so the next paste chord is not held for the settle time.
  void forgetDispatch() {
    std::lock_guard guard(lock_);
    lastDispatch_.reset();
  }

  // Answers the copy's id.
  std::string copy(const std::string& text) {
    std::string id = "copy-" + std::to_string(++copies_);
    engine->observe_copy(id, 100,
                         {core::RepresentationData{plainText, {text.begin(), text.end()}}}, false,
                         std::nullopt);
    store.refresh();
    return id;
  }

  PasteCoordinator::Services services() {
    return PasteCoordinator::Services{
        .executor = &desktop.executor(),
        .keys = &desktop.keyEvents(),
        .workspace = &desktop.workspace(),
        .system = &desktop.system(),
        .journal = &journal,
        .shortcutManager = &manager,
        .flags = &flags,
        .store = &store,
        .monitor = {.expectCopy = [this] { ++expectedCopies; },
                    .settle = [this](int64_t) { return copiesSettled; },
                    .readingForMs = [] { return std::optional<int64_t>{}; }},
        .delivery = {.write = [this](const PreparedPaste& paste) { return write(paste); },
                     .remainingMs =
                         [this](int64_t settleMs) {
                           std::lock_guard guard(lock_);
                           if (!lastDispatch_) return int64_t{0};
                           const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  desktop.clock().uptime() - *lastDispatch_)
                                                  .count();
                           return std::max<int64_t>(0, settleMs - since);
                         },
                     .markDispatched = [this] { markDispatched(); },
                     .resetSettle =
                         [this] {
                           std::lock_guard guard(lock_);
                           lastDispatch_.reset();
                         },
                     .keyBudget = [this] { return keyBudget; },
                     .setKeyBudget =
                         [this](std::optional<uint64_t> deadline) {
                           keyBudget = deadline;
                           if (deadline && whileAnswering) whileAnswering();
                         }},
        .writeError = [this](const std::string& line) { errors += line; },
    };
  }

  PasteCoordinator::Hooks hooks() {
    return PasteCoordinator::Hooks{
        .commands = PasteCoordinator::Commands{
            .clearFlow = [this] { commandsRun.push_back("clearFlow"); },
            .setFlowMode = [this](bool on) { commandsRun.push_back(on ? "flowOn" : "flowOff"); },
            .back = [this] { commandsRun.push_back("back"); },
            .repeatLast = [this] { commandsRun.push_back("repeat"); },
            .skip = [this] { commandsRun.push_back("skip"); },
            .showFlow = [this] { commandsRun.push_back("showFlow"); },
            .destinationShortcut = [this] { commandsRun.push_back("destination"); },
            .stopFills = [this] { commandsRun.push_back("stopFills"); },
            .updateBar = [] {},
            .saveSoon = [] {},
            .pruneDestination = [] {},
        },
        .escapeKeyPressed = [this] { commandsRun.push_back("escape"); },
        .onPasteHandled = {},
        .onPasteAllRequested = [this] { commandsRun.push_back("pasteAll"); },
        .onPasteNextRequested = {},
        .hasExternalFrontmostApplication = {},
        .writePreparedPaste = {},
        .onPasteRefused = [this](PasteCoordinator::Refusal refusal) { refusals.push_back(refusal); },
        .ownWindowTakesPastes = {},
        .prepareNextPaste = {},
        .onPasteLeft = {},
        .onModifiersWhileTabOwed = [this] { commandsRun.push_back("modifiersWhileTabOwed"); },
        .onPersonKeyWhileTabOwed = [this] { commandsRun.push_back("personKeyWhileTabOwed"); },
        .tabRefusesPaste = {},
        .putBack = {},
    };
  }

  // A synthetic paste as the paste transactor makes it: write the next copy,
  // post a tagged ⌘V, commit.
  void syntheticPaste() {
    auto ticket = engine->begin_paste();
    if (!ticket) return;
    PreparedPaste paste{ticket->entry, ticket->payload, ticket->tx, ticket->consumes, std::nullopt, {}};
    write(paste);
    for (bool down : {true, false}) {
      auto event = desktop.keyEvents().createKeyEvent(platform::KeyStateID::combinedSession,
                                                      GlobalShortcutManager::nativePasteKeyCode,
                                                      down);
      event->flags = platform::EventFlags::command;
      event->sourceUserData = KeyTags::ownEvent;
      desktop.keyEvents().post(platform::TapLocation::hid, *event);
    }
    markDispatched();
    engine->finish_paste(ticket->tx, true);
  }

  void start() {
    coordinator = PasteCoordinator::make(services());
    auto given = hooks();
    if (adjustHooks) adjustHooks(given);
    coordinator->connect(std::move(given));
    coordinator->start();
    desktop.runUntilIdle();
  }

  // Runs the main queue until every key sent has passed the tap.
  void settle() {
    auto& keys = desktop.keyEvents();
    keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { desktop.runUntilIdle(); });
    desktop.runUntilIdle();
    keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { desktop.runUntilIdle(); });
  }

  void pressPasteChord() {
    auto& keys = desktop.keyEvents();
    keys.hold(platform::EventFlags::command);
    keys.press(9);
    keys.hold(0);
  }

  std::string typed() { return desktop.keyEvents().text(notes); }
  uint64_t pending() const { return engine->status().pending; }

  std::vector<kit::Journal::Event> events(const std::string& kind) const {
    std::vector<kit::Journal::Event> found;
    for (auto& event : journal.tail(4000)) {
      if (event.kind == kind) found.push_back(event);
    }
    return found;
  }

  std::optional<std::string> clipboardText() {
    std::lock_guard guard(lock_);
    return clipboard_;
  }

  platform::sim::Desktop desktop;
  kit::Journal journal{4000, [this] { return desktop.clock().uptimeNanoseconds(); }};
  MacOSShortcutKeyTranslator translator{desktop.keyboardLayout()};
  GlobalShortcutManager manager{translator};
  TapFlags flags;
  PasteFlowStore store;
  std::shared_ptr<core::TaviluneEngine> engine = store.sharedEngine();
  bool copiesSettled = true;
  std::optional<uint64_t> keyBudget;
  // Runs inside each answer of the main thread, once the key budget is set.
  std::function<void()> whileAnswering;
  std::function<void(PasteCoordinator::Hooks&)> adjustHooks;
  std::vector<PasteCoordinator::Refusal> refusals;
  std::vector<std::string> commandsRun;
  std::string errors;
  int expectedCopies = 0;
  std::shared_ptr<PasteCoordinator> coordinator;

 private:
  PasteCoordinator::Written write(const PreparedPaste& paste) {
    std::string text;
    for (auto& representation : paste.payload) {
      if (representation.type_identifier == plainText) {
        text.assign(representation.data.begin(), representation.data.end());
      }
    }
    std::lock_guard guard(lock_);
    clipboard_ = std::move(text);
    return PasteCoordinator::Written::written;
  }
  void markDispatched() {
    std::lock_guard guard(lock_);
    lastDispatch_ = desktop.clock().uptime();
  }

  std::mutex lock_;
  std::optional<std::string> clipboard_;
  std::optional<platform::Nanoseconds> lastDispatch_;
  int copies_ = 0;
};

}  // namespace tavilune::app::testing
