// One run of Paste What Fits, from the checks that come before the focused
// field is read to acting on the core's answer, and what the bar says of it.
// The bar's work line is shared with the remembered forms through the work
// slot: this side clears it only while the line is its own.
#include "app/Features/paste_what_fits.h"

#include <chrono>

#include "app/Interface/pile_presenter.h"
#include "base/overloaded.h"
#include "kit/Destination/form_memory.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/text.h"

namespace tavilune::app {

namespace {

// The longest title a proposal quotes as what was copied.
constexpr std::size_t kCopiedTitleGraphemes = 80;

std::string clipped(const std::string& title) {
  const std::vector<std::string> clusters = ui::graphemes(title);
  if (clusters.size() <= kCopiedTitleGraphemes) return title;
  std::string shorter;
  for (std::size_t i = 0; i < kCopiedTitleGraphemes; ++i) shorter += clusters[i];
  return shorter;
}

std::string_view shapeName(core::Shape shape) {
  return shape == core::Shape::PlainNumber ? "plainNumber" : "digitsOnly";
}

}  // namespace

double PasteWhatFits::saidFor() {
  static const double seconds = kit::PileMetrics::standard().timing.notice;
  return seconds;
}

PasteWhatFits::PasteWhatFits(Needs needs)
    : needs_(std::move(needs)),
      waiting_(needs_.services.store, needs_.detector),
      scope_(needs_.services.executor) {
  if (!needs_.isInFront) {
    platform::Workspace& workspace = needs_.services.workspace;
    needs_.isInFront = [&workspace](const platform::RunningApplication& target) {
      const auto now = workspace.runningApplication(target.pid);
      return now && !now->terminated && workspace.isActive(target.pid);
    };
  }
  needs_.slot.onReplaced(WorkSlot::Owner::fits, callbacks_.bind([this] { replaced(); }));
  watch_ = needs_.services.store.state()
               .changes()
               .map([](const PasteFlowStore::State& s) { return s.statusView; })
               .sink(needs_.services.executor,
                     callbacks_.bind([this](const core::FlowStatusView&) { flowChanged(); }));
}

int64_t PasteWhatFits::entries() const {
  return static_cast<int64_t>(needs_.services.store.views().size());
}

uint64_t PasteWhatFits::flowDone() const {
  return needs_.services.store.statusView().flow_done;
}

void PasteWhatFits::present(const Notice& notice) {
  needs_.services.feedback.present(notice);
}

platform::Task<> PasteWhatFits::run(std::string source) {
  FlowServices& services = needs_.services;
  services.journal.record("fits.run", {{"from", source}});
  if (services.destinations.fillIsOn || services.destinations.runElsewhere) co_return;
  if (needs_.flow.state().value().batch) co_return;
  drop("again");
  if (!services.store.isOn()) {
    present(Notice::flowOff);
    co_return;
  }
  const std::vector<FitsWaiting::Waiting> waiting = waiting_.take();
  if (waiting.empty()) {
    present(Notice::nothingToPaste);
    co_return;
  }
  if (!services.probe.isAccessibilityGranted()) {
    present(Notice::pasteNeedsAccessibility);
    co_return;
  }
  const std::optional<platform::RunningApplication> front = services.probe.frontmostApplication();
  if (!front || front->terminated) {
    present(Notice::noPasteTarget);
    co_return;
  }
  if (front->bundleID == services.workspace.ownBundleID()) {
    present(Notice::noPasteTarget);
    co_return;
  }
  if (services.probe.ownsTheKeyboard()) {
    present(Notice::noPasteTarget);
    co_return;
  }

  const std::optional<FocusedField> field = needs_.focus.focusedField();
  using Nature = kit::FormField::Nature;
  if (!field) {
    refuse({kit::FitsRefusal::NoField{}}, "noField", std::nullopt, 0);
    co_return;
  }
  if (field->nature == Nature::Secure) {
    refuse({kit::FitsRefusal::Password{}}, "password", std::nullopt, 0);
    co_return;
  }
  if (field->nature != Nature::Text) {
    refuse({kit::FitsRefusal::NotAText{}}, "notAText", std::nullopt, 0);
    co_return;
  }

  std::vector<core::ReadFitCopy> copies;
  copies.reserve(waiting.size());
  for (const FitsWaiting::Waiting& copy : waiting) copies.push_back(copy.copy);
  const kit::DestinationFieldFingerprint& print = field->fingerprint;
  const core::FitAnswer fit = core::what_fits(
      copies, core::FieldSign{
                  .label = print.label(), .placeholder = print.placeholder(), .identifier = print.identifier()});
  const std::optional<std::string> name = print.name();

  if (const auto* fits = std::get_if<core::fit_answer::Fits>(&fit)) {
    const FitsWaiting::Waiting* chosen = nullptr;
    for (const FitsWaiting::Waiting& copy : waiting) {
      if (copy.view->id == fits->copy_id) chosen = &copy;
    }
    if (chosen == nullptr) co_return;
    const kit::NotifItem item{.id = fits->copy_id,
                              .kind = chosen->kind,
                              .title = kit::KindDetector::title(chosen->view->preview, chosen->kind)};
    if (fits->written && fits->shape != core::Shape::AsCopied) {
      proposal_ = Proposal{.copyID = fits->copy_id,
                           .written = *fits->written,
                           .field = *field,
                           .target = front,
                           .asks = fits->kind,
                           .done = flowDone(),
                           .copies = entries()};
      services.journal.record("fits.proposed",
                              {{"asks", kit::rawValue(fits->kind)}, {"shape", shapeName(fits->shape)}});
      const kit::FitShape shape =
          fits->shape == core::Shape::PlainNumber ? kit::FitShape::plainNumber : kit::FitShape::digitsOnly;
      say({kit::FitsSay::Proposes{.item = item,
                                  .field = name,
                                  .asks = fits->kind,
                                  .copied = clipped(item.title),
                                  .written = *fits->written,
                                  .shape = shape}},
          callbacks_.bind([this] { answer(); }));
      saying_.invalidate();
      if (needs_.bar != nullptr) {
        const std::optional<double> stay =
            needs_.bar->stayOfAWorkProposal(std::string(kit::FormMemory::ProposalKind::fit));
        if (stay) endLater(*stay);
      }
      co_return;
    }
    platform::Task<> pasting = paste(fits->copy_id, std::nullopt, item, *field, *front, fits->kind);
    co_await std::move(pasting);
    co_return;
  }
  std::visit(base::overloaded{
                 [](const core::fit_answer::Fits&) {},
                 [&](const core::fit_answer::NothingFits& nothing) {
                   if (!nothing.asks) {
                     refuse({kit::FitsRefusal::SaysNothing{.field = name}}, "saysNothing", std::nullopt, 0);
                   } else {
                     refuse({kit::FitsRefusal::NothingFits{.field = name, .asks = *nothing.asks}},
                            "nothingFits", *nothing.asks, 0);
                   }
                 },
                 [&](const core::fit_answer::SeveralFit& several) {
                   refuse({kit::FitsRefusal::SeveralFit{
                              .count = static_cast<int>(several.count), .field = name, .asks = several.kind}},
                          "severalFit", several.kind, several.count);
                 },
                 [&](const core::fit_answer::Secret&) {
                   refuse({kit::FitsRefusal::Password{}}, "secret", std::nullopt, 0);
                 },
             },
             fit);
}

void PasteWhatFits::answer() {
  scope_.spawn(answerAndWait());
}

platform::Task<> PasteWhatFits::answerAndWait() {
  if (!proposal_) co_return;
  const Proposal taken = std::move(*proposal_);
  proposal_.reset();
  const FitsWaiting::Waiting* found = nullptr;
  const std::vector<FitsWaiting::Waiting> waiting = waiting_.take();
  for (const FitsWaiting::Waiting& copy : waiting) {
    if (copy.view->id == taken.copyID) found = &copy;
  }
  if (found == nullptr || !taken.target) {
    drop("copyGone");
    present(Notice::itemGone);
    co_return;
  }
  const kit::NotifItem item{.id = taken.copyID, .kind = found->kind, .title = taken.written};
  platform::Task<> pasting = paste(taken.copyID, taken.written, item, taken.field, *taken.target, taken.asks);
  co_await std::move(pasting);
}

void PasteWhatFits::refuse(const kit::FitsRefusal& refusal, std::string_view journal,
                           std::optional<kit::FitKind> asks, int64_t count) {
  const auto pending = static_cast<int64_t>(needs_.services.store.statusView().pending);
  needs_.services.journal.record(
      "fits.refused", {{"reason", journal},
                       {"asks", asks ? kit::rawValue(*asks) : std::string("none")},
                       {"fitting", count},
                       {"waiting", pending}});
  if (needs_.bar != nullptr) needs_.bar->say(refusal.notice(), pending, 0);
}

void PasteWhatFits::say(const kit::FitsSay& said, std::function<void()> answer) {
  saying_.invalidate();
  ++generation_;
  if (needs_.bar == nullptr) return;
  needs_.slot.set(WorkSlot::Owner::fits,
                  kit::FormNotif{.content = kit::NotifContent::fits(said, kit::PileMetrics::standard(),
                                                                    needs_.measurer),
                                 .answer = std::move(answer)});
}

void PasteWhatFits::drop(std::string_view reason) {
  saying_.invalidate();
  ++generation_;
  if (proposal_) needs_.services.journal.record("fits.proposal.left", {{"reason", reason}});
  proposal_.reset();
  said_.reset();
  needs_.slot.clear(WorkSlot::Owner::fits);
}

// The remembered forms' line took the slot: the proposal ends, the bar is theirs.
void PasteWhatFits::replaced() {
  saying_.invalidate();
  ++generation_;
  if (proposal_) needs_.services.journal.record("fits.proposal.left", {{"reason", "replaced"}});
  proposal_.reset();
  said_.reset();
}

void PasteWhatFits::endLater(double seconds) {
  saying_.invalidate();
  const uint64_t noted = generation_;
  saying_ = needs_.services.executor.main().startTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)),
      callbacks_.bind([this, noted] {
        if (generation_ == noted) drop("time");
      }));
}

void PasteWhatFits::flowChanged() {
  if (said_ && (flowDone() != said_->done || entries() != said_->copies)) drop("newer");
  if (!proposal_) return;
  const PasteFlowStore& store = needs_.services.store;
  bool stillWaits = false;
  for (const core::EntryView& view : store.views()) {
    if (view.id == proposal_->copyID) stillWaits = !view.consumed && !view.skipped;
  }
  if (!stillWaits || flowDone() != proposal_->done || entries() != proposal_->copies ||
      !store.isOn()) {
    drop("flowChanged");
  }
}

}  // namespace tavilune::app
