// A paste coordinator on the simulated desktop with a real engine, the real
// clipboard monitor, pasteboard writer, settle clock and key budget, for the
// coordinator's tests and benchmarks.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_coordinator.h"
#include "app/Services/testing/paste_flow_store_access.h"
#include "app/Services/testing/paste_world.h"
#include "core/engine/incoming_conversions.h"
#include "core/engine/tavilune_engine.h"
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
      : world(mode, std::move(root)), store({.engineSettings = settings, .clock = desktop.clock()}) {
    world.makeMonitor();
    desktop.system().setInputMonitoring(true);
    desktop.workspace().launch({notes, "com.example.notes", "Notes"});
    desktop.workspace().activate(notes);
    desktop.keyEvents().setPasteSource([this] { return clipboardText(); });
    store.setOn(true);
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
  void forgetDispatch() { world.settle.reset(); }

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
        .executor = desktop.executor(),
        .keys = desktop.keyEvents(),
        .workspace = desktop.workspace(),
        .system = desktop.system(),
        .journal = journal,
        .shortcutManager = manager,
        .flags = {.destinationFillIsOn = flags.destinationFillIsOn,
                  .runElsewhere = flags.fillForwardRunsElsewhere,
                  .pileTakesEscape = flags.pileTakesEscape},
        .store = store,
        .monitor = world.monitor,
        .writer = world.writer,
        .settle = world.settle,
        .budget = world.budget,
        .writeError = [this](const std::string& line) { errors += line; },
    };
  }

  PasteCoordinator::Hooks hooks() {
    return PasteCoordinator::Hooks{
        .commands = PasteCoordinator::Commands{
            .clearFlow = [this] { commandsRun.push_back("clearFlow"); },
            .setFlowMode = [this](bool on) { commandsRun.push_back(on ? "flowOn" : "flowOff"); },
            .back = [this] { commandsRun.push_back("back"); },
            .showFlow = [this] { commandsRun.push_back("showFlow"); },
            .destinationShortcut = [this] { commandsRun.push_back("destination"); },
            .stopFills = [this] { commandsRun.push_back("stopFills"); },
            .updateBar = [] {},
            .saveSoon = [] {},
            .pruneDestination = [] {},
        },
        .escapeKeyPressed = [this] { commandsRun.push_back("escape"); },
        .onPasteHandled = [](const core::FlowOutcomeKind&) {},
        .onPasteAllRequested = [this] { commandsRun.push_back("pasteAll"); },
        .onPasteNextRequested = [](PasteboardWriter::Settle, std::function<void()> done) { done(); },
        .onPasteRefused = [this](const Notice& notice) { refusals.push_back(notice); },
        .ownWindowTakesPastes = [] { return false; },
        .prepareNextPaste = [this]() -> std::optional<PasteFlowStore::PreparedPaste> { return beginPaste(); },
        .onPasteLeft = [](const PasteFlowStore::PreparedPaste&, const std::optional<core::FlowOutcomeKind>&, bool) {},
        .onModifiersWhileTabOwed = [this] { commandsRun.push_back("modifiersWhileTabOwed"); },
        .onPersonKeyWhileTabOwed = [this] { commandsRun.push_back("personKeyWhileTabOwed"); },
        .tabRefusesPaste = [] { return false; },
        .whileAnswering = [this] {
          if (whileAnswering) whileAnswering();
        },
    };
  }

  // The next copy as the engine hands it out, without the Flow model's forms.
  std::optional<PasteFlowStore::PreparedPaste> beginPaste() {
    auto ticket = engine->begin_paste();
    if (!ticket) return std::nullopt;
    return PasteFlowStore::PreparedPaste{.entry = ticket->entry,
                         .payload = ticket->payload,
                         .tx = ticket->tx,
                         .consumes = ticket->consumes,
                         .textLeftWaiting = std::nullopt,
                         .form = {}};
  }

  // A synthetic paste as the paste transactor makes it: write the next copy,
  // post a tagged ⌘V, commit.
  void syntheticPaste() {
    auto ticket = store.beginPaste();
    if (!ticket) return;
    world.writer.write(core::to_representations(ticket->payload), *world.monitor);
    world.keystroke.post("pasteNext");
    world.settle.markDispatched();
    store.commitPaste(ticket->tx);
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
  uint64_t pending() const { return store.liveStatus().pending; }

  std::vector<kit::Journal::Event> events(const std::string& kind) const {
    std::vector<kit::Journal::Event> found;
    for (auto& event : journal.tail(4000)) {
      if (event.kind == kind) found.push_back(event);
    }
    return found;
  }

  // The general pasteboard's plain text, where a ⌘V finds it.
  std::optional<std::string> clipboardText() {
    const auto bytes = world.board.data(0, plainText);
    if (!bytes || !*bytes) return std::nullopt;
    return std::string((*bytes)->begin(), (*bytes)->end());
  }

  PasteWorld world;
  platform::sim::Desktop& desktop = world.desktop;
  kit::Journal& journal = world.journal;
  MacOSShortcutKeyTranslator translator{desktop.keyboardLayout()};
  GlobalShortcutManager manager{translator};
  // What the models' flags the tap reads hold.
  struct Flags {
    std::atomic<bool> destinationFillIsOn{false};
    std::atomic<bool> fillForwardRunsElsewhere{false};
    std::atomic<bool> pileTakesEscape{false};
  } flags;
  PasteFlowStore store;
  // Copies under the harness's own ids go in through the engine itself.
  core::TaviluneEngine* engine = &PasteFlowStoreAccess::engine(store);
  // Runs inside each answer of the main thread, once the key budget is set.
  std::function<void()> whileAnswering;
  std::function<void(PasteCoordinator::Hooks&)> adjustHooks;
  std::vector<Notice> refusals;
  std::vector<std::string> commandsRun;
  std::string errors;
  std::shared_ptr<PasteCoordinator> coordinator;

 private:
  int copies_ = 0;

};

}  // namespace tavilune::app::testing
