/*
 * Runs the real application delegate on a simulated desktop, where a scenario launches, uses,
 * reads and quits it. start() builds the delegate; quit() ends the run but leaves the delegate in
 * place, so running_, not the delegate's presence, tells whether the application is up. Methods
 * that need a live application check running_ before they reach through the delegate to its models
 * and panels. Settings take another way when nothing runs: they are read from and written to the
 * desktop's stored defaults. The journal and those defaults outlive a quit, while the instance
 * lock is released by it.
 */
#include "app/Scenario/tavilune_application.h"

#include <algorithm>

#include <array>

#include "app/Interface/pile_presenter_model.h"

#include "app/Controllers/launch_after_fonts.h"
#include "app/Controllers/simulated_platform.h"
#include "app/Controllers/single_instance.h"
#include "app/Paper/first_launch_opener.h"
#include "app/Paper/health_check_opener.h"
#include "app/Scenario/scenario_settings.h"
#include "core/item/representation.h"

namespace tavilune::app::scenario {

void grantPermissions(platform::sim::Desktop& desktop) {
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
}

// The journal takes its time from the desktop's clock, held by reference, so the desktop must
// outlive this object.
TaviluneApplication::TaviluneApplication(platform::sim::Desktop& desktop, std::ostream& errors)
    : desktop_(desktop),
      errors_(errors),
      journal_(kit::Journal::sharedCapacity,
               [&clock = desktop.clock()] { return clock.uptimeNanoseconds(); }) {
  composeStills();
}

TaviluneApplication::~TaviluneApplication() {
  // The delegate goes before the desktop stops hearing about it.
  desktop_.application().setDelegate(nullptr);
  // The composer set at construction captures this object, so it is taken back before the members
  // it reads are destroyed.
  desktop_.screenStills().setComposer({});
}

void TaviluneApplication::start() {
  if (running_) return;
  // A relaunch claims again because quit() let the earlier lock go.
  instanceLock_ = SingleInstance::claim(desktop_.workspace(), desktop_.files(),
                                        desktop_.distributedNotifications());
  // The very first launch of a run: the guide counts as seen unless the scenario is a first launch.
  if (!delegate_ && guideSeen_) {
    // There is no delegate only before the first start, since quit() keeps the old one; a relaunch
    // therefore leaves this flag as the earlier run stored it.
    desktop_.defaults().setBool(PaperPreferences::keys.name(PaperPreferences::Key::firstLaunchSeen), true);
  }
  if (delegate_) {
    // The process that quit is gone; a new one starts.
    desktop_.application().setDelegate(nullptr);
    // The old delegate lasts through quit() and ends here, so a pointer got from delegate() is
    // good after a quit but not after the relaunch.
    delegate_.reset();
    desktop_.application().startAgain();
  }
  running_ = true;
  delegate_ = std::make_unique<AppDelegate>(
      AppDelegate::Needs{.platform = simulatedPlatform(desktop_, journal_, errors_),
                         .distributed = desktop_.distributedNotifications(),
                         .statusBar = desktop_.statusBar(),
                         .unseenWindows = unseenWindows_});
  // The new delegate must be in place before launching finishes, or it would not hear of it.
  desktop_.application().setDelegate(delegate_.get());
  desktop_.application().finishLaunching();
  awaitLaunch();
}

void TaviluneApplication::awaitLaunch() {
  // Stepped, the launch's turns run as the steps let the work land.
  if (desktop_.mode() == platform::sim::Desktop::Mode::Stepped) return;
  // Live, the launch waits for its fonts over a few turns; the person starts
  // once it is up, as one waits for the bar's item to appear. The beat, at
  // the launch's own pace, makes the loop look again; the limit keeps a
  // launch that never ends from holding the run.
  const auto until = desktop_.clock().uptime() + kLaunchLimit;
  auto beat = desktop_.executor().main().startRepeatingTimer(LaunchAfterFonts::lookInterval, [] {});
  // Reaching the limit is not reported: running_ stays true either way, and delegate()->launched()
  // tells the two ends apart.
  desktop_.run([&] { return delegate_->launched() || desktop_.clock().uptime() >= until; });
}

void TaviluneApplication::quit() {
  if (!running_) return;
  // Cleared before the quit sequence runs, so a still composed during it already leaves the bar's
  // panels out.
  running_ = false;
  desktop_.application().terminate();
  // The lock goes last, once the quit sequence has run.
  instanceLock_.reset();
}

std::optional<ScenarioApplication::FlowFacts> TaviluneApplication::flow() const {
  if (!running_ || !delegate_->appState) return std::nullopt;
  const PasteFlowStore& store = delegate_->appState->flowStore();
  const core::FlowStatusView status = store.liveStatus();
  FlowFacts facts{.on = status.enabled, .waiting = static_cast<int64_t>(status.pending)};
  std::vector<core::EntryView> views = store.liveViews();
  // Gives waitingTexts the order of the positions; being stable, the sort keeps the store's order
  // for equal ones. Entries a, b, c at positions 2, 1, 2 come out as b, a, c.
  std::stable_sort(views.begin(), views.end(),
                   [](const core::EntryView& a, const core::EntryView& b) { return a.position < b.position; });
  for (const core::EntryView& view : views) {
    // An entry that waits without a text payload still takes its place in the list, as an empty
    // string.
    if (!view.consumed && !view.skipped) facts.waitingTexts.push_back(store.textPayload(view.id).value_or(""));
  }
  if (status.pending == 0) return facts;
  // Something is pending from here on, so an empty text means that it has no plain-text
  // representation. With nothing pending, the return above leaves next untouched.
  facts.next = "";
  for (const auto& representation : store.nextRepresentations()) {
    if (representation.type_identifier == core::kUtf8PlainText) {
      facts.next = std::string(representation.data.begin(), representation.data.end());
      break;
    }
  }
  return facts;
}

// The live store answers while the application state exists; otherwise the stored bytes are
// decoded, and with none stored the defaults apply.
AppSettings TaviluneApplication::settings() const {
  if (running_ && delegate_->appState) return delegate_->appState->settings().settings();
  const auto stored = desktop_.defaults().data(SettingsStore::settingsKey);
  if (!stored) return AppSettings::defaults();
  return decodeSettings(
             std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()))
      .settings;
}

std::optional<ScenarioApplication::BarFacts> TaviluneApplication::bar() const {
  if (!running_ || !delegate_->appState) return std::nullopt;
  // The cast is unchecked: the bar handed out here must be a PilePresenterModel, as the other
  // methods that cast it also require.
  const auto& presenter = static_cast<const PilePresenterModel&>(delegate_->appState->bar());
  const PilePresenterModel::State& state = presenter.state().value();
  BarFacts facts{.shown = state.isShown,
                 .primary = state.content.primary,
                 .pileOpen = state.pileState == PilePresenter::PileState::open};
  for (const auto& run : state.content.reason) facts.reason += run.text;
  if (state.content.count) facts.count = state.content.count->strong + state.content.count->rest;
  if (state.content.key) {
    // The words must stand in the order of the key's enumerators, whose value is the index: value
    // 2 reads "hollow". A value past 3 makes at() throw rather than read beyond the array.
    static constexpr std::array<std::string_view, 4> looks{"armed", "ready", "hollow", "pressed"};
    facts.key = std::string(looks.at(static_cast<size_t>(*state.content.key)));
  }
  if (std::holds_alternative<kit::NotifState::Offer>(state.notif.value)) facts.asks = state.content.primary;
  // Both must hold: the presenter says it is finding, and the finder has the keyboard.
  if (delegate_->notifPanel) facts.finding = state.isFinding && delegate_->notifPanel->finder().isKey();
  facts.button = state.content.button;
  // The form's line goes before the work's; once one is taken, the other is not looked at.
  for (const auto* says : {&presenter.formSays(), &presenter.workSays()}) {
    if (*says && !facts.line) facts.line = (*says)->content.primary;
  }
  return facts;
}

// True means that a click was sent, not that anything answered it.
bool TaviluneApplication::clickBar(bool outside) {
  if (!running_ || !delegate_->notifPanel) return false;
  const NotifPanelController& panels = *delegate_->notifPanel;
  if (!panels.isIn()) return false;
  // The top-left corner of the menu bar's display lies under no window of ours.
  const ui::Rect bar = panels.capsule();
  const platform::Point at = outside ? platform::Point{1, 1} : platform::Point{bar.midX(), bar.midY()};
  desktop_.pointer().down(at);
  desktop_.pointer().up(at);
  return true;
}

std::optional<platform::Point> TaviluneApplication::barOnScreen() const {
  if (!running_ || !delegate_->notifPanel || !delegate_->notifPanel->isIn()) return std::nullopt;
  const ui::Rect bar = delegate_->notifPanel->capsule();
  return platform::Point{bar.midX(), bar.midY()};
}

// A slot's centre is moved by the open zone's origin into window points, then by the panel into
// screen points: centre (30, 20) with origin (100, 10) is (130, 30) in the window.
std::optional<platform::Point> TaviluneApplication::placeOnScreen(int place) const {
  if (!running_ || !delegate_->notifPanel) return std::nullopt;
  const auto& presenter = static_cast<const PilePresenterModel&>(delegate_->appState->bar());
  const PilePresenterModel::State& state = presenter.state().value();
  if (state.pileState != PilePresenter::PileState::open || !state.pile) return std::nullopt;
  for (const kit::PileSlot& slot : state.pile->slots) {
    // The number alone is not enough: a slot in another role is passed over even when its place
    // matches.
    if (slot.place != place || !slot.role.is<kit::PileSlot::Role::Place>()) continue;
    // Pile points start at the open bar's zone in the bar window.
    return delegate_->notifPanel->panel().toScreen(
        {slot.frame.midX() + state.origin.x, slot.frame.midY() + state.origin.y});
  }
  return std::nullopt;
}

bool TaviluneApplication::startFinding() {
  if (!running_ || !delegate_->appState || !delegate_->notifPanel || !delegate_->notifPanel->isIn()) return false;
  auto& presenter = static_cast<PilePresenterModel&>(delegate_->appState->bar());
  // A pile already open is not opened again; it takes the search hit instead.
  if (presenter.pileState == PilePresenter::PileState::open) {
    presenter.activate({kit::PileHit::Bare::search});
  } else {
    presenter.openPile("shortcut", true);
  }
  return true;
}

bool TaviluneApplication::pasteWhatFits() {
  if (!running_ || !delegate_->appState) return false;
  delegate_->appState->run(kit::MoreCommand::pasteWhatFits, "menu");
  return true;
}

bool TaviluneApplication::dismissBar() {
  if (!running_ || !delegate_->appState) return false;
  return static_cast<PilePresenterModel&>(delegate_->appState->bar()).dismissTheOffer();
}

// False means that nothing was stored: the values did not fit the key, or the settings could not
// be encoded.
bool TaviluneApplication::set(const std::string& key, const std::vector<std::string>& values) {
  // This switch goes straight to the defaults, running or not, and takes exactly one value.
  if (key == tabAfterPasteSetting) {
    const auto on = values.size() == 1 ? switchValue(values[0]) : std::nullopt;
    if (!on) return false;
    desktop_.defaults().setBool(AppState::tabAfterPasteKey, *on);
    return true;
  }
  const auto changed = withSetting(settings(), key, values);
  if (!changed) return false;
  if (running_ && delegate_->appState) {
    delegate_->appState->settings().setSettings(*changed);
    return true;
  }
  // Not running: written where the next launch reads it.
  const auto bytes = encodeSettings(*changed);
  if (!bytes) return false;
  desktop_.defaults().setData(SettingsStore::settingsKey,
                              platform::PreferenceValue::Data(bytes->begin(), bytes->end()));
  return true;
}

bool TaviluneApplication::exclude(const std::string& bundleID) {
  std::vector<std::string> excluded = settings().excludedApplications;
  // set() is handed the whole list, so the present exclusions go along, and an identifier already
  // among them is not doubled.
  if (std::find(excluded.begin(), excluded.end(), bundleID) == excluded.end()) {
    excluded.push_back(bundleID);
  }
  return set("excludedApplications", excluded);
}

bool TaviluneApplication::launchSecond() {
  // Another process on the same home: it cannot take the lock, asks the
  // running one to show itself, and ends.
  auto lock = SingleInstance::claim(desktop_.workspace(), desktop_.files(),
                                    desktop_.distributedNotifications());
  // No lock means that another holder turned the second process away. With nothing holding it the
  // claim succeeds, the answer is false, and the lock is let go on return.
  return lock == nullptr;
}

bool TaviluneApplication::openHealthCheck() {
  if (!running_ || !delegate_->appState) return false;
  delegate_->appState->paper().openHealthCheck();
  return true;
}

bool TaviluneApplication::openSettings(const std::optional<std::string>& pane) {
  if (!running_ || !delegate_->appState) return false;
  std::optional<paper::SettingsPane> chosen;
  if (pane) {
    for (auto p : paper::SettingsPane::allCases)
      if (paper::SettingsPane(p).title() == *pane) chosen = p;
    // A title that matches no pane ends here, before any window opens; with no pane asked for, the
    // empty choice is passed on.
    if (!chosen) return false;
  }
  delegate_->appState->paper().openSettings(chosen);
  return true;
}

// Null stands alike for nothing running, an unknown title and a known title whose window is not
// there.
ui::WindowHost* TaviluneApplication::window(const std::string& title) {
  if (!running_ || !delegate_->appState) return nullptr;
  PaperWiring& wiring = delegate_->appState->paper();
  PaperSheetWindowController* shown = nullptr;
  if (title == HealthCheckOpener::title) shown = wiring.healthCheck().window();
  if (title == FirstLaunchOpener::title) shown = delegate_->appState->firstLaunchWindow();
  if (shown) return shown->host();
  if (title == SettingsWindowController::title) {
    auto* settings = wiring.settingsWindow();
    return settings ? settings->host() : nullptr;
  }
  return nullptr;
}

// The delegate keeps ownership, so the pointer must not be held across a relaunch.
NotifPanelController* TaviluneApplication::notifPanels() {
  if (!running_ || !delegate_) return nullptr;
  return delegate_->notifPanel.get();
}

}  // namespace tavilune::app::scenario
