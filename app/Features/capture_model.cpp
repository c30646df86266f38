// The capture's commands, its bar lines, the Flow watch and ending.
#include "app/Features/capture_model.h"

#include <chrono>
#include <utility>

#include "app/Features/destination_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/flow_model.h"
#include "app/Interface/pile_presenter.h"
#include "app/Services/paste_flow_store.h"
#include "base/check.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

CaptureRemembered CaptureRemembered::beside(platform::Defaults& defaults) {
  return {.wasAsked = [&defaults] { return defaults.boolean(CaptureModel::screenAskedKey); },
          .asked = [&defaults] { defaults.setBool(CaptureModel::screenAskedKey, true); }};
}

CaptureModel::CaptureModel(Needs needs)
    : store_(needs.store),
      environment_(needs.environment),
      probe_(std::move(needs.probe)),
      reader_(std::move(needs.reader)),
      overlay_(std::move(needs.overlay)),
      picture_(std::move(needs.picture)),
      remembers_(std::move(needs.remembers)),
      rightToLeft_(std::move(needs.rightToLeft)),
      executor_(needs.executor),
      journal_(needs.journal),
      measurer_(needs.measurer),
      maxItems_(std::move(needs.maxItems)),
      afterRemoval_(std::move(needs.afterRemoval)),
      tasks_(needs.executor) {
  // Tests the members, not `needs`, whose contents have been moved out by now.
  TAVILUNE_CHECK(probe_.isAccessibilityGranted && probe_.macOSMajor && reader_ && overlay_ && picture_ &&
                 remembers_.wasAsked && remembers_.asked && rightToLeft_ && maxItems_ && afterRemoval_);
  overlay_->onDrag = callbacks_.bind([this](ui::Rect rectangle, ui::Point corner) { dragging(rectangle, corner); });
  overlay_->onRelease = callbacks_.bind([this](const kit::RectangleDrag::Ended& ended) { released(ended); });
  // The model's own changes are compared after them, on the main queue.
  flowWatch_ = store_.state().changes().connect(callbacks_.bind([this](const PasteFlowStore::State&) {
    executor_.main().post(callbacks_.bind([this] { flowChanged(); }));
  }));
}

// Members go in reverse order of declaration: `callbacks_` first, then the tasks, then the timers
// and the Flow subscription, and the reader, overlay and picture reader only after them. Keep that
// order in the header when adding a member.
CaptureModel::~CaptureModel() = default;

void CaptureModel::connect(Connections connections) {
  TAVILUNE_CHECK(connections.openPermissions);
  connections_ = std::move(connections);
}

void CaptureModel::attach(FlowModel& flow, PilePresenter& notif, DestinationModel& destinations) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The bar, the Flow and Destination Mode outlive the model in the composition root.
  PilePresenter* bar = &notif;
  FlowModel* flowModel = &flow;
  DestinationModel* mode = &destinations;
  // An empty line takes the capture's words off the bar; `end` relies on this.
  say_ = [bar](std::optional<kit::FormNotif> line) {
    bar->setFormSays(std::move(line));
    bar->tellTheTapAboutEscape();
    bar->refresh(true);
  };
  refused_ = [this, bar](const kit::NotifNotice& notice) {
    bar->say(notice, static_cast<int64_t>(store_.statusView().pending), maxItems_());
  };
  // Closes the pile only while it is being pulled or stands open.
  closePile_ = [bar] {
    if (bar->pileState == PilePresenter::PileState::pulling || bar->pileState == PilePresenter::PileState::open) {
      bar->closePile("capture", true);
    }
  };
  add_ = [flowModel](const std::vector<std::string>& texts, const std::optional<core::SourceData>& source) {
    return flowModel->addCaptured(texts, source);
  };
  isBusy_ = [mode] { return mode->fillIsOn.load() || mode->runElsewhere.load(); };
  // While a fill or a Fill Forward run holds the Flow nothing leaves it.
  remove_ = [this, mode](const std::string& id) {
    if (mode->fillIsOn.load() || mode->runElsewhere.load()) return false;
    // The answer is kept before the clean-up, which runs whether or not the store let the copy go.
    const bool left = store_.remove(id);
    store_.refresh();
    mode->prune();
    afterRemoval_();
    return left;
  };
  offerStands_ = [bar] { return bar->offerStands(); };
  makeRoom_ = [mode] { mode->leave("capture"); };
}

void CaptureModel::handleCommand() {
  TAVILUNE_CHECK_MAIN_THREAD();
  switch (phase.value()) {
    case Phase::idle:
    case Phase::result:
      begin();
      return;
    case Phase::picking:
    case Phase::asking:
      leave("again");
      return;
    case Phase::reading:
      return;
  }
}

void CaptureModel::leave(const std::string& reason) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The test for idle lets a late timer, an Escape or a second caller come here after the end
  // without journalling another one.
  if (phase.value() != Phase::idle) end(reason);
}

void CaptureModel::permissionsLost() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // A finished result stays on the bar without the permission, as only an active capture has to
  // read the window.
  if (phase.value() == Phase::idle || phase.value() == Phase::result) return;
  if (probe_.isAccessibilityGranted()) return;
  leave("permission");
}

void CaptureModel::begin() {
  // Comes first so that the tier and permissions are fresh before the checks. The refusals for
  // Accessibility and for a Flow that is off come before `end`, so they leave an earlier result
  // standing; noWindow comes after it, when that result and Destination Mode are already gone.
  environment_.refreshPermissions();
  if (!probe_.isAccessibilityGranted()) return refuseToStart(kit::CaptureRefusal::needsAccessibility);
  if (!store_.isOn()) return refuseToStart(kit::CaptureRefusal::flowOff);
  if (isBusy_()) return;
  if (phase.value() != Phase::idle) end("again");
  makeRoom_();
  const std::optional<kit::FormWindow> window = reader_->frontWindow();
  if (!window) return refuseToStart(kit::CaptureRefusal::noWindow);
  closePile_();
  // A task takes this number along: a start from idle at 4 gives 5, and ending makes it 6, so a
  // reading begun at 5 stops when it resumes.
  ++generation_;
  session_ = Session{.window = *window};
  // Has to be set before the first reading is spawned, which goes on only if it finds the picking
  // phase.
  phase.set(Phase::picking);
  journal_.record("capture.begin", {{"app", window->bundleID}});
  keepWatch();
  tasks_.spawn(firstReading(generation_));
}

// The walk runs off the main thread; the picking line comes with its values.
platform::Task<void> CaptureModel::firstReading(int generation) {
  platform::Task<void> reading = read(kit::FormAsk::none, 1);
  co_await std::move(reading);
  // Escape, a drag or a refusal may have come during the reading, so nothing of the session is
  // touched before this test.
  if (!still(generation, Phase::picking)) co_return;
  render();
  sayWhereItStands();
}

bool CaptureModel::still(int generation, Phase in) const {
  // The number catches a capture that ended, even if a new one has started since; the phase
  // catches one still running that has moved to another step.
  return generation == generation_ && phase.value() == in && session_.has_value();
}

// Escape reaches the bar only in the tier where the key tap sees it.
bool CaptureModel::esc() const { return environment_.state().value().tier == kit::Tier::commandV; }

void CaptureModel::saying(const kit::CaptureSay& say, std::function<void()> answer) {
  // `answer` may be null for a line that has nothing to press, such as the one shown while
  // reading. Escape ends the capture from every line worded here.
  say_(kit::FormNotif{.content = kit::NotifContent::capture(say, kit::PileMetrics::standard(), measurer_),
                      .answer = std::move(answer),
                      .escape = callbacks_.bind([this] { leave("esc"); })});
}

void CaptureModel::refuseToStart(kit::CaptureRefusal refusal) {
  journal_.record("capture.refused", {{"reason", kit::captureRefusalNames.name(refusal)}});
  refused_(kit::notice(refusal));
}

// Once started, a refusal ends the capture first: the notice replaces its line.
void CaptureModel::refuse(kit::CaptureRefusal refusal) {
  // The refusal's name serves as the reason for leaving too, so the journal shows capture.leave
  // and then capture.refused with the same word.
  if (phase.value() != Phase::idle) end(std::string(kit::captureRefusalNames.name(refusal)));
  refuseToStart(refusal);
}

void CaptureModel::render() {
  if (!session_) return;
  const Session& s = *session_;
  // A drag under way wins over the rectangle held for the closer look.
  std::optional<ui::Rect> rectangle = s.drag ? std::optional(s.drag->rectangle) : s.held;
  overlay_->show(kit::CaptureScene{.window = s.window.frame,
                                   .marks = marks(),
                                   .picking = phase.value() == Phase::picking,
                                   .rectangle = rectangle,
                                   .corner = s.drag ? std::optional(s.drag->corner) : std::nullopt,
                                   .isHidden = s.isHidden});
}

void CaptureModel::sayWhereItStands() {
  if (phase.value() != Phase::picking) return;
  saying({kit::CaptureSay::Pick{.esc = esc()}}, callbacks_.bind([this] { captureEveryValue(); }));
}

std::vector<kit::CaptureMark> CaptureModel::marks() const {
  std::vector<kit::CaptureMark> marks;
  // No drag means no marks, so a rectangle that is only held is drawn without numbers.
  if (!session_ || !session_->drag) return marks;
  const std::vector<kit::CapturePiece>& under = session_->drag->under;
  marks.reserve(under.size());
  for (std::size_t n = 0; n < under.size(); ++n) {
    marks.push_back({.id = under[n].id(), .frame = under[n].frame(), .number = static_cast<int>(n) + 1});
  }
  return marks;
}

void CaptureModel::end(const std::string& reason) {
  watch_.invalidate();
  ending_.invalidate();
  // Raised before anything is taken down, so that suspended tasks find their number out of date.
  ++generation_;
  overlay_->hide();
  // Needs the session to know what was asked, so it comes before the reset.
  putBackWhatWasAsked();
  reader_->forget();
  session_.reset();
  // Set after the session is gone: whoever watches the phase finds no session once it reads idle.
  phase.set(Phase::idle);
  journal_.record("capture.leave", {{"reason", reason}});
  // Destination Mode, starting, has the bar now.
  if (reason != "destination") say_(std::nullopt);
}

void CaptureModel::endLater(double seconds, const std::string& reason) {
  // `ending_` holds one timer: the 12 second notice after the system's question takes the place of
  // the 30 second one set by `explain`.
  ending_ = executor_.main().startTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)),
      callbacks_.bind([this, reason] { leave(reason); }));
}

void CaptureModel::putBackWhatWasAsked() {
  if (!session_ || session_->asked == kit::FormAsk::none) return;
  const kit::FormAsk was = session_->asked;
  // Cleared before the reader is called, so a second call finds nothing to put back; `was` keeps
  // the value for the journal.
  session_->asked = kit::FormAsk::none;
  reader_->putBackWhatWasAsked();
  journal_.record("capture.putBack", {{"asked", kit::formAskNames.name(was)}});
}

CaptureModel::Settled CaptureModel::flowNow() const {
  return {.done = store_.statusView().flow_done, .copies = store_.views().size()};
}

void CaptureModel::flowChanged() {
  if (phase.value() != Phase::result || !session_ || !session_->settled) return;
  // If the result settled with five copies and a sixth arrives, the two differ and the result
  // leaves the bar. A change that alters neither number lets it stand.
  if (flowNow() != *session_->settled) leave("flowChanged");
}

CaptureModel::Look CaptureModel::look() const {
  // Without a session the answer is an empty look, not a failure.
  if (!session_) return {};
  return {.window = session_->window,
          .values = session_->values,
          .held = session_->held,
          .asked = session_->asked,
          .isHidden = session_->isHidden,
          .kept = session_->kept};
}

}  // namespace tavilune::app
