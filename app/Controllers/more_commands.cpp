/*
 * Carries out the More commands by passing each to the model, the bar or the root hook that does
 * the work. Menu commands go straight to the runner, while those from a key are first checked
 * against facts gathered from the models at that moment, the same facts the menu is given. The two
 * builders at the end dereference the root's slots, so the models they name must exist before the
 * menu and the status item are made.
 */
#include "app/Controllers/more_commands.h"

#include <algorithm>

#include "app/Controllers/shared_services.h"
#include "app/Features/capture_model.h"
#include "app/Features/destination_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/fill_forward_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
#include "app/Features/paste_what_fits.h"
#include "app/Interface/paper_preferences.h"
#include "app/Interface/pile_presenter.h"
#include "app/Paper/paper_wiring.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"

namespace tavilune::app {

void MoreCommands::revealFlow(const std::string& by, bool finding) {
  needs_.notif->reveal();
  needs_.notif->openPile(by, finding);
}

// Without finding it opens the pile whatever its state; with finding it acts as a toggle.
void MoreCommands::showFlow(bool finding) {
  if (!finding) {
    revealFlow("open", false);
    return;
  }
  PilePresenter& notif = *needs_.notif;
  using S = PilePresenter::PileState;
  // A pile still being pulled counts as open, so the shortcut closes it; in the closing state the
  // same shortcut falls through and opens it again, finding.
  if (notif.pileState == S::pulling || notif.pileState == S::open) {
    notif.reveal();
    notif.closePile("shortcut", true);
    return;
  }
  revealFlow("shortcut", true);
}

// Does not check whether the command makes sense now; a caller that needs that check goes through
// runFromKey.
void MoreCommands::run(kit::MoreCommand command, const std::string& by) {
  using C = kit::MoreCommand;
  AppPlatform& platform = needs_.platform;
  FlowModel& flow = *needs_.flow;
  const PasteFlowStore& store = *needs_.store;
  // Journalled before the command runs, so even a quit leaves its entry.
  platform.journal.record("more.run", {{"name", kit::rawValue(command)}, {"by", by}});
  switch (command) {
    case C::startOver: flow.startOver(); break;
    case C::reverseOrder: flow.reverseOrder(); break;
    // The store's present value is inverted at the time of the command, so running this twice
    // restores the first setting; joining lines works alike.
    case C::plainText: flow.setPlainText(!store.plainText()); break;
    case C::joinLines: flow.setJoinLines(!store.joinLines()); break;
    case C::pasteAll:
      // When this application is in front, as when its own menu is used, the paste needs another
      // target, so the two cases take different entries.
      if (platform.application.isActive()) {
        flow.pasteAllTriggeredFromUI();
      } else {
        flow.pasteAllTriggered();
      }
      break;
    case C::pasteAllAs: needs_.notif->choosePasteAllAs(std::nullopt); break;
    case C::copyAllAsOneRow: needs_.notif->copyAllAsOneRow(); break;
    case C::fillForward: needs_.forward->open(by); break;
    // The run is a task handed to the executor, so this call does not wait for its result.
    case C::pasteWhatFits: platform::spawn(platform.executor, needs_.fits->run(by)); break;
    case C::destinationMode: needs_.destinations->handleShortcut(); break;
    case C::capture: needs_.capture->handleCommand(); break;
    case C::clearFlow: flow.clearSequence(); break;
    case C::bringBack: flow.bringBackPreviousFlow(); break;
    case C::openTavilune: revealFlow("open", false); break;
    case C::settings:
      hooks_.openSettings();
      break;
    case C::quit:
      // The quit sequence runs to its end before termination is requested, so the session is
      // cleared or flushed while the models still exist.
      hooks_.prepareForTermination();
      platform.application.terminate();
      break;
  }
}

// A refused key leaves a key.refused entry and a notice on the bar but no more.run entry, since
// the runner is not reached. With the Flow off and nothing waiting, Paste All ends here.
void MoreCommands::runFromKey(kit::MoreCommand command) {
  const kit::MoreMenuFacts facts = moreMenuFacts();
  if (auto refusal = kit::MoreMenu::refusal(command, facts, kit::MoreMenu::built())) {
    needs_.platform.journal.record("key.refused", {{"name", kit::rawValue(command)},
                                                   {"flow", facts.flowOn},
                                                   {"waiting", facts.waiting},
                                                   {"busy", facts.busy}});
    needs_.notif->say(*refusal, 0, 0);
    return;
  }
  run(command, "key");
}

// Built anew at every call, so a check sees the models as they are then. The total takes the
// larger of two counts: 2 and 5 give 5. Busy is true during a fill, a run elsewhere or a capture
// that is still reading.
kit::MoreMenuFacts MoreCommands::moreMenuFacts() const {
  const PasteFlowStore& store = *needs_.store;
  const DestinationModel& destinations = *needs_.destinations;
  const core::FlowStatusView& status = store.statusView();
  return {.flowOn = store.isOn(),
          .waiting = static_cast<int64_t>(status.pending),
          .total = static_cast<int64_t>(std::max(status.total, status.flow_total)),
          .busy = destinations.fillIsOn || destinations.runElsewhere ||
                  needs_.capture->phase.value() == CaptureModel::Phase::reading,
          .done = static_cast<int64_t>(status.flow_done),
          .hasPrevious = store.previousFlow().has_value(),
          .plainText = store.plainText(),
          .joinLines = store.joinLines()};
}

// The callbacks capture this object, so it must outlive whatever keeps them. The facts are passed
// as a function, not a value, so the menu can ask again whenever it needs them.
MoreMenuController::Needs MoreCommands::moreMenuNeeds() {
  return MoreMenuController::Needs{
      .environment = *needs_.environment,
      .settingsStore = *needs_.settingsStore,
      .translator = needs_.shared.translator(),
      .next = *needs_.next,
      .destinations = *needs_.destinations,
      .facts = [this] { return moreMenuFacts(); },
      .run = [this](kit::MoreCommand command, const std::string& by) { run(command, by); },
      .checkPermissions = [this] { hooks_.paper().openFirstLaunch("reopened", "permissions"); },
      .openSettings = [this] { hooks_.paper().openSettings(std::nullopt); },
  };
}

// Takes the menu controller as an argument because this unit keeps none; it has to be made first,
// from moreMenuNeeds.
StatusItemController::Needs MoreCommands::statusItemNeeds(MoreMenuController& more,
                                                          platform::StatusBar& statusBar) {
  return StatusItemController::Needs{
      .notif = *needs_.notif,
      .flow = *needs_.flow,
      .store = *needs_.store,
      .environment = *needs_.environment,
      .settingsStore = *needs_.settingsStore,
      .preferences = *needs_.preferences,
      .translator = needs_.shared.translator(),
      .executor = needs_.platform.executor,
      .journal = needs_.platform.journal,
      .more = more,
      .statusBar = statusBar,
  };
}

}  // namespace tavilune::app
