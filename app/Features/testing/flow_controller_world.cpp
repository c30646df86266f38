#include "app/Features/testing/flow_controller_world.h"

#include "app/testing/connected_environment.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app::testing {

FlowControllerWorld::FlowControllerWorld(std::optional<AppSettings> settings) {
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
  bringToFront("com.example.mail", "Mail");
  makeMonitor(/*recordReadings=*/false);

  settingsStore = std::make_unique<SettingsStore>(SettingsStore::Needs{.defaults = desktop.defaults()});
  if (settings) settingsStore->setSettings(*settings);
  store = std::make_unique<PasteFlowStore>(PasteFlowStore::Needs{
      .engineSettings = settingsStore->asEngineSettings(), .clock = desktop.clock()});
  sessionStore = std::make_unique<FlowSessionStore>(
      FlowSessionStore::Needs{.engine = store->sharedEngine(),
                              .fileName = std::string(FlowSessionStore::fileName),
                              .files = desktop.files(),
                              .executor = desktop.executor(),
                              .localNotifications = desktop.localNotifications()});
  session = std::make_unique<SessionPersister>(SessionPersister::Needs{
      .sessionStore = *sessionStore, .settingsStore = *settingsStore,
      .executor = desktop.executor()});
  thumbnails = std::make_unique<EntryThumbnails>(EntryThumbnails::Needs{
      .representations = [this](const std::string& id) { return store->representationsOf(id); },
      .images = desktop.imageSource(),
      .types = desktop.uniformTypes(),
      .icons = desktop.icons(),
      .files = desktop.fileProbe(),
      .executor = desktop.executor()});
  feedback = std::make_unique<Feedback>(Feedback::Needs{
      .say = [this](const kit::NotifNotice& n, int64_t p, int64_t m) { bar.say(n, p, m); }});
  feedback->connect(
      {.gauge =
           [this] {
             return Feedback::Gauge{.pending = static_cast<int64_t>(store->statusView().pending),
                                    .limit = settingsStore->settings().maxItems};
           },
       .words = [] { return kit::TierWords{}; }});
  environment = connectedEnvironment(desktop, *store, focused, permissions, journal);
  environment->refreshPermissions();

  thenTab = std::make_unique<ThenTabModel>(ThenTabModel::Needs{
      .senses = {.modifiersDown = [] { return false; },
                 .tapTellsOfKeys = [] { return true; },
                 .keysPressed = [] { return uint32_t{0}; },
                 .clicks = [] { return uint32_t{0}; },
                 .frontPID = [] { return std::optional<int32_t>(1); },
                 .post = [](const std::string&) { return true; },
                 .nowMs = [this] { return static_cast<int64_t>(desktop.clock().uptimeNanoseconds() / 1'000'000); }},
      .timing = {},
      .watches = false,
      .executor = desktop.executor(),
      .journal = journal,
      .keys = desktop.keyEvents()});
  thenTab->connect({.isOn = [this](const std::optional<std::string>&) { return tabAfterPaste; },
                    .flowOn = [this] { return store->isOn(); },
                    .remark = [this](const std::string& s) { bar.said(s); },
                    .say = [this](const kit::NotifNotice& n) { bar.say(n, 0, 0); },
                    .onOwedChanged = [](bool) {}});

  SystemProbe probe = SystemProbe::live(desktop.system(), desktop.workspace(), focused, nullptr);
  probe.frontBundleID = [this] { return front; };
  probe.focusedRole = [this] { return focusedRole; };
  flow = std::make_unique<FlowController>(FlowServices{.store = *store,
                                                       .monitor = *monitor,
                                                       .settingsStore = *settingsStore,
                                                       .delivery = *delivery,
                                                       .writer = writer,
                                                       .session = *session,
                                                       .thumbnails = *thumbnails,
                                                       .environment = *environment,
                                                       .destinations = destinations,
                                                       .feedback = *feedback,
                                                       .bar = bar,
                                                       .probe = std::move(probe),
                                                       .executor = desktop.executor(),
                                                       .workspace = desktop.workspace(),
                                                       .application = desktop.application(),
                                                       .journal = journal});
  flow->connect({.thenTab = thenTab.get(),
                 .detector = &desktop.dataDetector(),
                 .missingFile = [this](const auto& reps) { return files.missingFile(reps); },
                 .putPlainString = [this](std::string_view text) {
                   return putPlainString(board, access, text);
                 },
                 .reachFiles = [this](const auto& reps, double within) {
                   return files.reach(reps, within);
                 },
                 .makesProposals = [this] { return makesProposals; },
                 .showInFinder = FlowController::revealIn(desktop.workspace())});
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

std::vector<std::string> FlowControllerWorld::kinds() const {
  std::vector<std::string> out;
  for (const auto& event : journal.tail(journal.capacity())) out.push_back(event.kind);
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

}  // namespace tavilune::app::testing
