#include "app/Controllers/more_commands.h"

#include <algorithm>

#include "app/Controllers/app_state.h"

namespace tavilune::app {

void MoreCommands::revealFlow(const std::string& by, bool finding) {
  app_.notif->reveal();
  app_.notif->openPile(by, finding);
}

void MoreCommands::showFlow(bool finding) {
  if (!finding) {
    revealFlow("open", false);
    return;
  }
  PilePresenter& notif = *app_.notif;
  using S = PilePresenter::PileState;
  if (notif.pileState == S::pulling || notif.pileState == S::open) {
    notif.reveal();
    notif.closePile("shortcut", true);
    return;
  }
  revealFlow("shortcut", true);
}

void MoreCommands::run(kit::MoreCommand command, const std::string& by) {
  using C = kit::MoreCommand;
  AppPlatform& platform = app_.platform_;
  FlowModel& flow = *app_.flow;
  const PasteFlowStore& store = *app_.store;
  platform.journal.record("more.run", {{"name", kit::rawValue(command)}, {"by", by}});
  switch (command) {
    case C::startOver: flow.startOver(); break;
    case C::reverseOrder: flow.reverseOrder(); break;
    case C::plainText: flow.setPlainText(!store.plainText()); break;
    case C::joinLines: flow.setJoinLines(!store.joinLines()); break;
    case C::pasteAll:
      if (platform.application.isActive()) {
        flow.pasteAllTriggeredFromUI();
      } else {
        flow.pasteAllTriggered();
      }
      break;
    case C::pasteAllAs: app_.notif->choosePasteAllAs(std::nullopt); break;
    case C::copyAllAsOneRow: app_.notif->copyAllAsOneRow(); break;
    case C::fillForward: app_.forward->open(by); break;
    case C::pasteWhatFits: platform::spawn(platform.executor, app_.fits->run(by)); break;
    case C::destinationMode: app_.destinations->handleShortcut(); break;
    case C::capture: app_.capture->handleCommand(); break;
    case C::clearFlow: flow.clearSequence(); break;
    case C::bringBack: flow.bringBackPreviousFlow(); break;
    case C::openTavilune: revealFlow("open", false); break;
    case C::settings:
      if (app_.shell_.openSettings) app_.shell_.openSettings();
      break;
    case C::quit:
      app_.prepareForTermination();
      platform.application.terminate();
      break;
  }
}

void MoreCommands::runFromKey(kit::MoreCommand command) {
  const kit::MoreMenuFacts facts = moreMenuFacts();
  if (auto refusal = kit::MoreMenu::refusal(command, facts, kit::MoreMenu::built())) {
    app_.platform_.journal.record("key.refused", {{"name", kit::rawValue(command)},
                                                   {"flow", facts.flowOn},
                                                   {"waiting", facts.waiting},
                                                   {"busy", facts.busy}});
    app_.notif->say(*refusal, 0, 0);
    return;
  }
  run(command, "key");
}

kit::MoreMenuFacts MoreCommands::moreMenuFacts() const {
  const PasteFlowStore& store = *app_.store;
  const DestinationModel& destinations = *app_.destinations;
  const core::FlowStatusView& status = store.statusView();
  return {.flowOn = store.isOn(),
          .waiting = static_cast<int64_t>(status.pending),
          .total = static_cast<int64_t>(std::max(status.total, status.flow_total)),
          .busy = destinations.fillIsOn || destinations.runElsewhere ||
                  app_.capture->phase.value() == CaptureModel::Phase::reading,
          .done = static_cast<int64_t>(status.flow_done),
          .hasPrevious = store.previousFlow().has_value(),
          .plainText = store.plainText(),
          .joinLines = store.joinLines()};
}

MoreMenuController::Needs MoreCommands::moreMenuNeeds() {
  return MoreMenuController::Needs{
      .environment = *app_.environment,
      .settingsStore = *app_.settingsStore,
      .translator = app_.shared_->translator(),
      .next = *app_.next,
      .destinations = *app_.destinations,
      .facts = [this] { return moreMenuFacts(); },
      .run = [this](kit::MoreCommand command, const std::string& by) { run(command, by); },
      .checkPermissions = [&app = app_] { app.paper().openFirstLaunch("reopened", "permissions"); },
      .openSettings = [&app = app_] { app.paper().openSettings(std::nullopt); },
  };
}

StatusItemController::Needs MoreCommands::statusItemNeeds(MoreMenuController& more,
                                                          platform::StatusBar& statusBar) {
  return StatusItemController::Needs{
      .notif = *app_.notif,
      .flow = *app_.flow,
      .store = *app_.store,
      .environment = *app_.environment,
      .settingsStore = *app_.settingsStore,
      .preferences = *app_.preferences,
      .translator = app_.shared_->translator(),
      .executor = app_.platform_.executor,
      .journal = app_.platform_.journal,
      .more = more,
      .statusBar = statusBar,
  };
}

}  // namespace tavilune::app
