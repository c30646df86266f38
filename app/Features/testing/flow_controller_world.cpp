#include "app/Features/testing/flow_controller_world.h"

#include "core/engine/incoming_conversions.h"

namespace tavilune::app::testing {

FlowControllerWorld::FlowControllerWorld(std::optional<AppSettings> settings)
    : app(launchForTheFlow(std::move(settings))),
      bar(static_cast<PilePresenterStandIn&>(app->notif())),
      destinations(static_cast<DestinationModelStandIn&>(app->destinations())),
      flow(&static_cast<FlowController&>(app->flow())) {
  app->environment().refreshPermissions();
}

std::unique_ptr<AppUnderTest> FlowControllerWorld::launchForTheFlow(std::optional<AppSettings> settings) {
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
  bringToFront("com.example.mail", "Mail");
  if (settings) SettingsStore({.defaults = desktop.defaults()}).setSettings(*settings);
  return launch(
      {.bar = std::make_unique<PilePresenterStandIn>(),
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

void FlowControllerWorld::copy(const std::string& text) {
  board.copyText(text);
  desktop.advance(std::chrono::milliseconds(100));
}

std::vector<kit::Journal::Fields> FlowControllerWorld::fields(std::string_view kind) const {
  std::vector<kit::Journal::Fields> out;
  for (const auto& event : events(kind)) out.push_back(event.fields);
  return out;
}

std::string FlowControllerWorld::clipboardText() {
  const auto bytes = board.data(0, "public.utf8-plain-text");
  if (!bytes) return {};
  return std::string((*bytes)->begin(), (*bytes)->end());
}

std::optional<core::FlowOutcomeKind> FlowControllerWorld::pasteNext() {
  auto next = flow->nextPaste();
  const auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
  if (!prepared) return std::nullopt;
  // A payload that never reached the pasteboard was not pasted.
  if (!writer.write(core::to_representations(prepared->payload), *monitor, prepared->form).wasWritten())
    return std::nullopt;
  auto outcome = store->commitPaste(prepared->tx);
  if (outcome) flow->handlePasteOutcome(*outcome);
  flow->pasteLeft(*prepared, outcome, true);
  return outcome;
}

void FlowControllerWorld::setTabAfterPaste(bool on) { desktop.defaults().setBool(AppState::tabAfterPasteKey, on); }

void FlowControllerWorld::setMakesProposals(bool on) {
  app->preferences().store(platform::PreferenceValue{on}, PaperPreferences::Key::proposals);
}

}  // namespace tavilune::app::testing
