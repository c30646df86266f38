// The Flow controller and the Next command over the services they share.
#include "app/Controllers/app_state.h"
#include "app/Features/flow_card_actions.h"
#include "app/Features/flow_controller.h"
#include "app/Features/next_command_runner.h"

namespace tavilune::app {

// Runs after the models named in the services have been made, since their pointers are
// dereferenced here. The controller and the Next command both stand on the same FlowServices
// object, which therefore has to be made first and outlive them.
void AppState::makeFlow() {
  flowServices_ = std::make_unique<FlowServices>(FlowServices{.store = *store,
                               .monitor = *monitor,
                               .settingsStore = *settingsStore,
                               .delivery = pasteChain_->delivery(),
                               .writer = pasteChain_->writer(),
                               .session = *session,
                               .thumbnails = *thumbnails,
                               .environment = *environment,
                               .destinations = *destinations,
                               .feedback = *feedback,
                               .bar = *notif,
                               .probe = shared_->probe(),
                               .executor = platform_.executor,
                               .workspace = platform_.workspace,
                               .application = platform_.application,
                               .journal = platform_.journal});
  auto controller = std::make_unique<FlowController>(*flowServices_);
  // A second, non-owning pointer to the controller: `flow` owns it under its model type, while
  // connectFlow needs the concrete type.
  flowController_ = controller.get();
  flow = std::move(controller);

  next = std::make_unique<NextCommandRunner>(
      *flowServices_, *flow,
      NextCommandRunner::Hooks{
          .changeCount = callbacks_.bindOr(int64_t{-1},
                                           [this]() -> int64_t {
                                             // A count of -1 stands for no reading. It is given
                                             // when the pasteboard lock was not obtained in time,
                                             // and through `bindOr` when this state is gone.
                                             auto held = shared_->pasteboardAccess().hold();
                                             return held ? shared_->pasteboard().changeCount() : int64_t{-1};
                                           }),
          .write = callbacks_.bindOr(
              kit::PasteTransaction::Written::refused(),
              [this, weakMonitor = std::weak_ptr<ClipboardMonitor>(monitor)](
                  const NextCommandRunner::Representations& payload) {
                // The locked pointer keeps the monitor alive for the length of the write. With the
                // monitor or this state gone, the answer is a refused write, so the caller still
                // gets a result it can handle.
                auto watching = weakMonitor.lock();
                if (!watching) return kit::PasteTransaction::Written::refused();
                return pasteChain_->writer().write(payload, *watching, PasteForm{});
              }),
          .missingFile =
              [this](const NextCommandRunner::Representations& payload) {
                return shared_->fileValidation().missingFile(payload);
              }});
}

// The second half of making the Flow: it uses `flowController_`, so makeFlow must have run, and
// `thenTab` must exist. Replacement monitor readings, when given, are used instead of the
// controller's. Proposals count as allowed while there are no preferences yet and once this state
// is gone.
void AppState::connectFlow() {
  monitor->connect(replacements_.monitorReadings ? *replacements_.monitorReadings
                                                 : flowController_->monitorReadings());
  flowController_->connect(
      {.thenTab = *thenTab,
       .detector = platform_.dataDetector,
       .missingFile = [this](const std::vector<core::Representation>& payload) {
         return shared_->fileValidation().missingFile(payload);
       },
       .putPlainString = [this](std::string_view text) {
         return putPlainString(shared_->pasteboard(), shared_->pasteboardAccess(), text);
       },
       .reachFiles = [this](const std::vector<core::Representation>& payload, double within) {
         return shared_->fileValidation().reach(payload, within);
       },
       .makesProposals = callbacks_.bindOr(true, [this] {
         return !preferences || PaperWiring::makesProposals(*preferences);
       }),
       .showInFinder = FlowController::revealIn(platform_.workspace)});
}

}  // namespace tavilune::app
