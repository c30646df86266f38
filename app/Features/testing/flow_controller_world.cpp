/*
 * Launches the test application with Mail in front and both keyboard permissions granted, and
 * gives tests the steps a person would take: copying, reading the clipboard, pasting the next
 * copy, switching settings. The launch runs inside the constructor's initializer list, because the
 * references and pointers to the application's parts are taken from app right after it. What the
 * system probe reports is read from this object's own fields, so a test changes it by assigning
 * them.
 */
#include "app/Features/testing/flow_controller_world.h"

#include "core/engine/incoming_conversions.h"

namespace tavilune::app::testing {

LaunchedForTheFlow::LaunchedForTheFlow(std::optional<AppSettings> settings, std::unique_ptr<PilePresenter> bar,
                                       const ui::TextMeasurer* barMeasurer)
    : app(launchForTheFlow(std::move(settings), std::move(bar), barMeasurer)),
      destinations(static_cast<DestinationModelStandIn&>(app->destinations())),
      flow(&static_cast<FlowController&>(app->flow())) {
  app->environment().refreshPermissions();
}

// The cast back is sound because the bar given to the launch is made here with that type; the
// application owns it and bar merely refers to it.
FlowControllerWorld::FlowControllerWorld(std::optional<AppSettings> settings)
    : LaunchedForTheFlow(std::move(settings), std::make_unique<PilePresenterStandIn>(), nullptr),
      bar(static_cast<PilePresenterStandIn&>(app->notif())) {}

std::unique_ptr<AppUnderTest> LaunchedForTheFlow::launchForTheFlow(std::optional<AppSettings> settings,
                                                                   std::unique_ptr<PilePresenter> bar,
                                                                   const ui::TextMeasurer* barMeasurer) {
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
  bringToFront("com.example.mail", "Mail");
  // A passing store writes the settings to the same defaults the application will load from, so
  // this has to come before the launch.
  if (settings) SettingsStore({.defaults = desktop.defaults()}).setSettings(*settings);
  // The probe's lambdas capture this and read the fields at each call, so a later change of front
  // is seen. The Tab senses report no keys, modifiers or clicks, and their clock is virtual uptime
  // cut to whole milliseconds: 2,500,000 nanoseconds gives 2.
  return launch(
      {.bar = std::move(bar),
       .destinations = [](DestinationModeCoordinator& mode) { return std::make_unique<DestinationModelStandIn>(mode); },
       .barMeasurer = barMeasurer,
       .probe =
           [this](SystemProbe& probe) {
             probe.frontBundleID = [this] { return front; };
             probe.focusedRole = [this] { return focusedRole; };
           },
       .tabSenses = TabSenses{
           .modifiersDown = [] { return false; },
           .tapTellsOfKeys = [] { return true; },
           .keysPressed = [] { return uint32_t{0}; },
           .clicks = [] { return uint32_t{0}; },
           .frontPID = [] { return std::optional<int32_t>(1); },
           .post = [](const std::string&) { return true; },
           .nowMs = [this] { return static_cast<int64_t>(desktop.clock().uptimeNanoseconds() / 1'000'000); }}});
}

void LaunchedForTheFlow::copy(const std::string& text) {
  board.copyText(text);
  // The monitor notices a copy as virtual time passes, so without this step the Flow would not
  // have it yet.
  desktop.advance(std::chrono::milliseconds(100));
}

std::vector<kit::Journal::Fields> LaunchedForTheFlow::fields(std::string_view kind) const {
  std::vector<kit::Journal::Fields> out;
  for (const auto& event : events(kind)) out.push_back(event.fields);
  return out;
}

std::string LaunchedForTheFlow::clipboardText() {
  // Looks at the first item alone; with no plain text there the answer is empty, the same as for
  // an empty text.
  const auto bytes = board.data(0, "public.utf8-plain-text");
  if (!bytes) return {};
  return std::string((*bytes)->begin(), (*bytes)->end());
}

std::optional<core::FlowOutcomeKind> LaunchedForTheFlow::pasteNext() {
  auto next = flow->nextPaste();
  const auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
  if (!prepared) return std::nullopt;
  // A payload that never reached the pasteboard was not pasted.
  if (!writer.write(core::to_representations(prepared->payload), *monitor, prepared->form).wasWritten())
    return std::nullopt;
  // Committed after the write succeeded, so a failed write returns above with the copy
  // uncommitted. The outcome is handled if there is one, while pasteLeft is told either way.
  auto outcome = store->commitPaste(prepared->tx);
  if (outcome) flow->handlePasteOutcome(*outcome);
  flow->pasteLeft(*prepared, outcome, true);
  return outcome;
}

// Goes straight to the defaults, past the settings store.
void LaunchedForTheFlow::setTabAfterPaste(bool on) { desktop.defaults().setBool(AppState::tabAfterPasteKey, on); }

void LaunchedForTheFlow::setMakesProposals(bool on) {
  app->preferences().store(platform::PreferenceValue{on}, PaperPreferences::Key::proposals);
}

}  // namespace tavilune::app::testing
