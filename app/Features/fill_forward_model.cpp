// Fill Forward's controller: the chooser opened, changed, closed and rebuilt
// as the Flow changes, a run started on Yes and its end said on the bar.
#include "app/Features/fill_forward_model.h"

#include <algorithm>
#include <chrono>

#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Interface/forward_say.h"
#include "kit/Interface/item_kind.h"

namespace tavilune::app {

namespace {

bool isText(const core::EntryView& view) {
  return view.kind == "text" || view.kind == "richtext" || view.kind == "url";
}

}  // namespace

// scope_ takes its executor from needs_, as the parameter has been moved from by then. The watch
// starts before connect(), so flowChanged() must cope with a change that arrives while there are
// no connections.
FillForwardModel::FillForwardModel(Needs needs)
    : needs_(std::move(needs)), scope_(needs_.services.executor) {
  TAVILUNE_CHECK(needs_.sleep && needs_.senses.modifiersDown && needs_.senses.post);
  flowWatch_ = needs_.services.store.state()
                   .changes()
                   .sink(needs_.services.executor,
                         callbacks_.bind([this](const PasteFlowStore::State&) { flowChanged(); }));
}

void FillForwardModel::connect(Connections connections) {
  TAVILUNE_CHECK(connections.show && connections.say && connections.refuse && connections.openPile &&
                 connections.closePile && connections.onRunChanged);
  // Built in place because Connections holds a reference and so can't be assigned.
  connections_.emplace(std::move(connections));
}

const FillForwardModel::Connections& FillForwardModel::connected() const {
  TAVILUNE_CHECK(connections_.has_value());
  return *connections_;
}

std::vector<core::EntryView> FillForwardModel::waiting() const {
  std::vector<core::EntryView> views;
  for (const core::EntryView& view : needs_.services.store.views()) {
    if (!view.consumed && !view.skipped) views.push_back(view);
  }
  // Stable, so copies with equal positions keep the order in which the store lists them.
  std::stable_sort(views.begin(), views.end(),
                   [](const core::EntryView& a, const core::EntryView& b) { return a.position < b.position; });
  return views;
}

// The larger of the two counts, so the total is never below the number of listed copies and the
// numbering derived from it starts at 1 or higher.
int64_t FillForwardModel::flowTotal() const {
  const PasteFlowStore& store = needs_.services.store;
  return std::max(static_cast<int64_t>(store.views().size()), static_cast<int64_t>(store.statusView().flow_total));
}

// A mark of where the Flow is, such as "2/5/3" for 2 done, 5 listed and 3 pending. finished()
// stores it and flowChanged() compares it, to tell whether the Flow has moved since the end was
// said.
std::string FillForwardModel::flowStands() const {
  const PasteFlowStore& store = needs_.services.store;
  return std::to_string(store.statusView().flow_done) + "/" + std::to_string(store.views().size()) + "/" +
         std::to_string(store.statusView().pending);
}

// Builds a chooser from the present state and changes nothing, so flowChanged() and fill() can
// make a new one and compare it with the one on show. Each cell has its id at the same index in
// `ids`. None means that there is nothing to fill.
std::optional<FillForwardModel::Made> FillForwardModel::makeChooser() const {
  const std::vector<core::EntryView> w = waiting();
  if (w.empty()) return std::nullopt;
  const std::optional<std::string> front = needs_.services.probe.frontBundleID();
  const kit::ForwardTarget target = kit::forwardTargetOf(front);
  const core::RecordsView rv = needs_.services.store.records();

  // The rest of a record first, field by field.
  const auto record = std::find_if(rv.records.begin(), rv.records.end(),
                                   [&](const core::RecordView& r) { return r.id == w.front().id; });
  if (record != rv.records.end() && !rv.current.empty()) {
    // The clamp keeps a `next` beyond the last field from being used as an index; it becomes the
    // size, and the record counts as finished.
    const std::size_t next = std::min<std::size_t>(record->next, rv.current.size());
    if (next == rv.current.size()) return std::nullopt;
    Made made{.chooser = {}, .ids = {}, .front = front};
    std::vector<kit::ForwardChooser::Cell> cells;
    // With next at 2 and 5 fields, the cells are numbered 3, 4 and 5. All carry the same id,
    // because the fields belong to one copy.
    for (std::size_t i = next; i < rv.current.size(); ++i) {
      const std::string& value = rv.current[i].value;
      cells.push_back({.number = static_cast<int64_t>(i + 1), .title = value.empty() ? "Empty" : value});
      made.ids.push_back(w.front().id);
    }
    // A record has a fixed layout: the remembered direction and cells per row are for plain copies
    // only.
    made.chooser = kit::ForwardChooser::make(std::move(cells), kit::FillDirection::across, 3, 0, target,
                                             kit::ForwardChooser::Record{.row = record->row, .of = record->of});
    return made;
  }

  // Otherwise the copies, up to the first that carries a record.
  const int64_t base = flowTotal() - static_cast<int64_t>(w.size()) + 1;
  Made made{.chooser = {}, .ids = {}, .front = front};
  std::vector<kit::ForwardChooser::Cell> cells;
  int64_t passedOver = 0;
  for (std::size_t offset = 0; offset < w.size(); ++offset) {
    const core::EntryView& view = w[offset];
    const bool carriesARecord = std::any_of(rv.records.begin(), rv.records.end(),
                                            [&](const core::RecordView& r) { return r.id == view.id; });
    // Stops rather than passes over: copies behind the record are left out, so none is filled
    // ahead of it.
    if (carriesARecord) break;
    if (!isText(view)) {
      ++passedOver;
      continue;
    }
    const kit::ItemKind kind = kit::KindDetector::kind(view.kind, view.preview, needs_.detector);
    // Numbers run over the whole Flow. With a total of 10 and 4 waiting, base is 7, so the copy at
    // offset 2 is number 9, even when the one before it was passed over.
    cells.push_back({.number = static_cast<int64_t>(offset) + base, .title = kit::KindDetector::title(view.preview, kind)});
    made.ids.push_back(view.id);
  }
  if (cells.empty()) return std::nullopt;
  made.chooser = kit::ForwardChooser::make(std::move(cells), direction_, perRow_, passedOver, target, std::nullopt);
  return made;
}

// Raising the turn makes the timer set by finished() do nothing when it fires, so it can't clear a
// later message from the bar.
void FillForwardModel::takeTheEndAway() {
  saysAnEnd_ = false;
  ++turn_;
  connected().say(std::nullopt);
}

void FillForwardModel::open(const std::string& source) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!connections_) return;
  const FlowServices& services = needs_.services;
  const DestinationModel& destinations = services.destinations;
  if (isRunning || destinations.fillIsOn || destinations.runElsewhere ||
      destinations.phase.value() != DestinationModel::Phase::idle) {
    return;
  }
  if (chooser_) {
    close("again");
    return;
  }
  services.journal.record("forward.open",
                          {{"from", source}, {"pending", static_cast<int64_t>(services.store.statusView().pending)}});
  // Refused as a paste from the keyboard is: the notice is kept where the keyboard's are.
  const Feedback::Surfaces keyboard{.slot = Notice::Slot::keyboard};
  if (!services.store.isOn()) {
    services.feedback.present(Notice::flowOff, keyboard);
    return;
  }
  if (waiting().empty()) {
    services.feedback.present(Notice::nothingToPaste, keyboard);
    return;
  }
  if (services.environment.state().value().tier == kit::Tier::copyNext || !services.probe.isAccessibilityGranted()) {
    services.journal.record("forward.refused", {{"reason", "noKeys"}});
    connected().refuse(kit::ForwardSay::needsAccessibility());
    return;
  }
  // Copies can be waiting and still give no chooser, for example when none of them is text.
  std::optional<Made> made = makeChooser();
  if (!made) {
    services.journal.record("forward.refused", {{"reason", "nothingToFill"}});
    connected().refuse(kit::ForwardSay::nothingToFill());
    return;
  }
  // Done only once nothing can refuse any more, so a refused open doesn't take the last end away
  // itself. It must come before the chooser speaks: a flag left set would let the timer or a Flow
  // change clear the chooser's message.
  if (saysAnEnd_) takeTheEndAway();
  chooser_ = std::move(made->chooser);
  ids_ = std::move(made->ids);
  connected().openPile();
  connected().show(chooser_);
  sayTheChoice();
}

void FillForwardModel::choose(const kit::ForwardHit& hit) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!chooser_ || isRunning) return;
  // Changes a copy first, so a step that alters nothing is neither journalled nor shown again.
  kit::ForwardChooser changed = *chooser_;
  std::visit(base::overloaded{[&](const kit::ForwardHit::Fewer&) { changed.step(-1); },
                              [&](const kit::ForwardHit::More&) { changed.step(1); },
                              [&](const kit::ForwardHit::Direction& d) { changed.choose(d.direction); }},
             hit.value);
  if (changed == *chooser_) return;
  // Remembered because makeChooser() builds from these two; without them the next Flow change
  // would bring the old layout back. A record's choice isn't kept.
  if (!changed.record) {
    direction_ = changed.direction;
    perRow_ = changed.perRow;
  }
  chooser_ = std::move(changed);
  needs_.services.journal.record("forward.choose", {{"direction", kit::rawValue(chooser_->direction)},
                                                    {"perRow", chooser_->perRow},
                                                    {"how", kit::rawValue(chooser_->how())}});
  connected().show(chooser_);
  sayTheChoice();
}

// Ties the bar to the chooser: Yes leads to fill() and Escape to close(). It is said again after
// each change, so the bar describes the chooser now held.
void FillForwardModel::sayTheChoice() {
  if (!chooser_) return;
  connected().say(kit::FormNotif{
      .content = kit::ForwardSay{kit::ForwardSay::Choosing{*chooser_}}.content(),
      .answer = callbacks_.bind([this] { fill(); }),
      .escape = callbacks_.bind([this] { close("esc"); }),
  });
}

void FillForwardModel::sayFilling(int64_t ordinal, int64_t of) {
  // Either answer only raises the flag; it doesn't end the task here. An answer that comes after
  // the run has ended is ignored, so the flag isn't left raised by it.
  auto stop = callbacks_.bind([this] {
    if (isRunning) stopAsked = true;
  });
  connected().say(kit::FormNotif{
      .content = kit::ForwardSay{kit::ForwardSay::Filling{.ordinal = ordinal, .of = of}}.content(),
      .answer = stop,
      .escape = stop,
  });
}

void FillForwardModel::close(const std::string& reason) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!chooser_ || isRunning) return;
  needs_.services.journal.record("forward.close", {{"reason", reason}});
  chooser_.reset();
  ids_.clear();
  connected().show(std::nullopt);
  connected().say(std::nullopt);
}

// Does what close() does except for show(), as the pile that held the chooser has already closed.
void FillForwardModel::pileClosed() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!chooser_ || isRunning) return;
  needs_.services.journal.record("forward.close", {{"reason", "pile"}});
  chooser_.reset();
  ids_.clear();
  connected().say(std::nullopt);
}

void FillForwardModel::flowChanged() {
  if (!connections_) return;
  // Comes before the chooser test, because an end is normally on the bar with no chooser open.
  if (saysAnEnd_ && flowStands() != endSaidAt_) takeTheEndAway();
  if (!chooser_ || isRunning) return;
  if (!needs_.services.store.isOn()) {
    close("flow");
    return;
  }
  std::optional<Made> made = makeChooser();
  if (!made) {
    close("flow");
    return;
  }
  // Taken even when the chooser compares equal, since the ids are not part of it: another copy
  // with the same number and title would otherwise leave an old id behind.
  ids_ = std::move(made->ids);
  if (made->chooser == *chooser_) return;
  chooser_ = std::move(made->chooser);
  connected().show(chooser_);
  sayTheChoice();
}

// Yes counts only if a freshly made chooser equals the one shown. If it differs, the new one is
// shown and needs a Yes of its own.
void FillForwardModel::fill() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!chooser_ || isRunning || chooser_->how() == kit::ForwardChooser::How::needsASheet || ids_.empty() ||
      !connections_) {
    return;
  }
  // The front application may have changed since the chooser was made: Yes
  // fills only what the person saw, else shows what there is now.
  std::optional<Made> made = makeChooser();
  if (!made) {
    close("flow");
    return;
  }
  if (!(made->chooser == *chooser_)) {
    chooser_ = std::move(made->chooser);
    ids_ = std::move(made->ids);
    connected().show(chooser_);
    sayTheChoice();
    return;
  }
  // Copied out because chooser_ is emptied before the run starts, while the journal and the run
  // still need it.
  const kit::ForwardChooser chooser = *chooser_;
  const std::vector<std::string> ids = std::move(made->ids);
  // Must be empty before closePile(): if closing the pile leads to pileClosed(), that finds no
  // chooser and returns, instead of journalling a close and clearing ids_ under the run.
  chooser_.reset();
  ids_ = ids;
  connected().show(std::nullopt);
  connected().closePile();
  isRunning = true;
  stopAsked = false;
  needs_.thenTab.forget(kit::ThenTab::Drop::turnedOff);
  connected().onRunChanged(true);
  needs_.services.journal.record("forward.fill", {{"copies", static_cast<int64_t>(ids.size())},
                                                  {"direction", kit::rawValue(chooser.direction)},
                                                  {"perRow", chooser.perRow},
                                                  {"how", kit::rawValue(chooser.how())},
                                                  {"target", kit::rawValue(chooser.target)},
                                                  {"passedOver", chooser.passedOver},
                                                  {"record", chooser.record.has_value()}});
  sayFilling(1, static_cast<int64_t>(ids.size()));
  task_ = scope_.start(run(chooser, ids, made->front));
}

// Does nothing when no application was asked. The mark is cleared along with the asker, so a
// second call has no effect.
void FillForwardModel::putBackWhatWasAsked() {
  if (asked_ == kit::FormAsk::none) return;
  needs_.services.journal.record("forward.putBack", {{"asked", kit::formAskNames.name(asked_)}});
  asked_ = kit::FormAsk::none;
  needs_.asker.forget();
}

// The run's state is cleared before onRunChanged(false), so a listener that looks back at this
// object finds it idle. The copies still waiting are read afterwards, for the message.
void FillForwardModel::finished(End end, int64_t count, const kit::ForwardChooser& chooser) {
  FlowServices& services = needs_.services;
  isRunning = false;
  task_.reset();
  ids_.clear();
  putBackWhatWasAsked();
  connected().onRunChanged(false);
  services.journal.record("forward.end", {{"done", end.done},
                                          {"of", count},
                                          {"stop", end.stop ? kit::rawValue(*end.stop) : std::string_view("none")},
                                          {"pending", static_cast<int64_t>(services.store.statusView().pending)}});
  const std::vector<core::EntryView> w = waiting();
  kit::ForwardSay message{kit::ForwardSay::Filled{}};
  if (!end.stop) {
    message.situation = kit::ForwardSay::Filled{.count = end.done,
                                                .how = chooser.how(),
                                                .waiting = static_cast<int64_t>(w.size()),
                                                .passedOver = chooser.passedOver,
                                                .row = chooser.record};
  } else {
    std::optional<kit::NotifItem> next;
    if (!w.empty()) {
      const kit::ItemKind kind = kit::KindDetector::kind(w.front().kind, w.front().preview, needs_.detector);
      next = kit::NotifItem{.id = w.front().id, .kind = kind, .title = kit::KindDetector::title(w.front().preview, kind)};
    }
    const int64_t total = flowTotal();
    // The position is that of the next waiting copy: with a total of 10 and 4 waiting it is 7.
    // With none waiting it is one past the total, and `next` is empty.
    message.situation = kit::ForwardSay::Stopped{.done = end.done,
                                                 .of = count,
                                                 .cause = *end.stop,
                                                 .next = next,
                                                 .position = total - static_cast<int64_t>(w.size()) + 1,
                                                 .total = total};
  }
  saysAnEnd_ = true;
  // Taken here so that only changes to the Flow after this point make flowChanged() remove the
  // end.
  endSaidAt_ = flowStands();
  // The timer keeps this number. If the end is said at turn 4 and removed early, the turn becomes
  // 5, and the timer holding 4 leaves the bar alone.
  const int64_t turn = ++turn_;
  connected().say(kit::FormNotif{.content = message.content()});
  services.executor.main().postAfter(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(needs_.timing.resultSeconds)),
      callbacks_.bind([this, turn] {
        if (turn_ == turn && saysAnEnd_) takeTheEndAway();
      }));
}

}  // namespace tavilune::app
