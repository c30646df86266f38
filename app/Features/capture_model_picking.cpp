// Reading the window's values, picking them (a rectangle, a click, every
// value), finishing into the Flow and its Undo.
#include <algorithm>
#include <utility>

#include "app/Features/capture_model.h"
#include "app/Services/paste_flow_store.h"
#include "base/overloaded.h"
#include "kit/Destination/form_metrics.h"

namespace tavilune::app {

namespace {

int secureCount(const std::vector<kit::CapturePiece>& values) {
  return static_cast<int>(std::ranges::count_if(values, &kit::CapturePiece::isSecure));
}

}  // namespace

platform::Task<void> CaptureModel::read(kit::FormAsk asked, int reads) {
  if (!session_) co_return;
  const int generation = generation_;
  platform::Task<std::optional<std::vector<kit::CapturePiece>>> reading = reader_->pieces(session_->window);
  std::optional<std::vector<kit::CapturePiece>> pieces = co_await std::move(reading);
  // A reading that ends after the capture did is dropped with it.
  if (generation != generation_ || !session_) co_return;
  session_->values = kit::CapturePick::values(pieces ? *pieces : std::vector<kit::CapturePiece>{});
  const kit::FormReadStats stats = reader_->lastRead();
  const int secure = secureCount(session_->values);
  journal_.record("capture.read", {{"elements", stats.elements},
                                   {"values", static_cast<int>(session_->values.size()) - secure},
                                   {"secure", secure},
                                   {"ms", stats.milliseconds},
                                   {"asked", kit::formAskNames.name(asked)},
                                   {"reads", reads}});
}

kit::CapturePick::Taken CaptureModel::takenBy(const ui::Rect& rectangle) const {
  return kit::CapturePick::taken(session_->values, rectangle, kit::FormMetrics::spec().pickShare, rightToLeft_());
}

void CaptureModel::dragging(ui::Rect rectangle, ui::Point corner) {
  if (phase.value() != Phase::picking || !session_) return;
  kit::CapturePick::Taken taken = takenBy(rectangle);
  const int copies = static_cast<int>(kit::CapturePick::copies(taken.values).copies.size());
  session_->drag = Session::Drag{.rectangle = rectangle, .corner = corner, .under = std::move(taken.values)};
  render();
  saying({kit::CaptureSay::Dragging{.values = copies, .esc = esc()}}, nullptr);
}

void CaptureModel::released(const kit::RectangleDrag::Ended& ended) {
  if (phase.value() != Phase::picking || !session_) return;
  session_->drag.reset();
  std::visit(base::overloaded{
                 [&](const kit::RectangleDrag::Click& press) { click(press.at); },
                 [&](const kit::RectangleDrag::Rectangle& drawn) { take(drawn.rect); },
                 [&](const kit::RectangleDrag::Nothing&) {
                   render();
                   sayWhereItStands();
                 },
             },
             ended);
}

void CaptureModel::journalPick(const kit::CapturePick::Taken& taken, std::string_view by) {
  journal_.record("capture.pick",
                  {{"values", static_cast<int>(taken.values.size())}, {"secure", taken.secure}, {"by", by}});
}

void CaptureModel::take(ui::Rect rectangle) {
  const ui::Rect inside = rectangle.intersection(session_->window.frame);
  if (inside.isNull() || inside.width < 1 || inside.height < 1) {
    render();
    sayWhereItStands();
    return;
  }
  const kit::CapturePick::Taken taken = takenBy(inside);
  journalPick(taken, "rectangle");
  if (!taken.values.empty()) return finish(taken.values, taken.secure, false);
  if (taken.secure > 0) return refuse(kit::CaptureRefusal::passwordField);
  lookCloser(inside);
}

void CaptureModel::click(ui::Point at) {
  if (const std::optional<kit::CapturePiece> value = kit::CapturePick::value(at, session_->values)) {
    journalPick({.values = {*value}}, "click");
    return finish({*value}, 0, false);
  }
  if (kit::CapturePick::isSecure(at, session_->values)) return refuse(kit::CaptureRefusal::passwordField);
  render();
  sayWhereItStands();
}

void CaptureModel::captureEveryValue() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (phase.value() != Phase::picking || !session_) return;
  const kit::CapturePick::Taken taken = kit::CapturePick::every(session_->values, rightToLeft_());
  journalPick(taken, "every");
  if (!taken.values.empty()) return finish(taken.values, taken.secure, false);
  refuse(taken.secure > 0 ? kit::CaptureRefusal::passwordField : kit::CaptureRefusal::nothingInWindow);
}

void CaptureModel::finish(const std::vector<kit::CapturePiece>& values, int secure, bool fromPicture) {
  const kit::Captured made = kit::CapturePick::copies(values);
  if (made.copies.empty()) return refuse(kit::CaptureRefusal::nothingReadable);
  if (!store_.isOn()) return refuse(kit::CaptureRefusal::flowOff);
  Session& s = *session_;
  const std::vector<std::string> ids =
      add_(made.copies, core::SourceData{.app = s.window.bundleID, .name = s.window.appName, .page = std::nullopt});
  const int kept = static_cast<int>(ids.size());
  const int copies = static_cast<int>(made.copies.size());
  journal_.record("capture.done", {{"way", fromPicture ? "picture" : "text"},
                                   {"kept", kept},
                                   {"copies", copies},
                                   {"values", static_cast<int>(values.size())},
                                   {"secure", secure},
                                   {"tables", made.tables},
                                   {"asked", kit::formAskNames.name(s.asked)}});
  if (ids.empty()) return refuse(kit::CaptureRefusal::flowFull);
  overlay_->hide();
  putBackWhatWasAsked();
  reader_->forget();
  s.values.clear();
  s.kept = ids;
  s.held.reset();
  s.settled = flowNow();
  phase.set(Phase::result);
  // The offer keeps the bar.
  if (offerStands_()) return end("proposal");
  const int notKept = copies - kept;
  saying({kit::CaptureSay::Captured{{.kept = kept,
                                     .notKept = notKept,
                                     .secure = secure,
                                     .tables = notKept == 0 ? made.tables : 0,
                                     .fromPicture = fromPicture}}},
         callbacks_.bind([this] { undo(); }));
  endLater(resultSeconds, "time");
}

// Only copies that still wait can go, and only those the Flow let go are
// counted: while a fill holds the Flow, the rest stay kept for another Undo.
void CaptureModel::undo() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (phase.value() != Phase::result || !session_ || session_->kept.empty()) return;
  std::vector<std::string> waiting;
  for (const core::EntryView& view : store_.views()) {
    if (!view.consumed && !view.skipped) waiting.push_back(view.id);
  }
  const std::vector<std::string> kept = session_->kept;
  std::vector<std::string> stay;
  int taken = 0;
  for (const std::string& id : kept) {
    if (std::ranges::find(waiting, id) == waiting.end()) continue;
    if (remove_(id)) {
      ++taken;
    } else {
      stay.push_back(id);
    }
  }
  if (!session_) return;
  session_->kept = std::move(stay);
  session_->settled = flowNow();
  journal_.record("capture.undo", {{"copies", taken}, {"of", static_cast<int>(kept.size())}});
  // Nothing left the Flow: the result stands with its Undo.
  if (taken == 0 && !session_->kept.empty()) return;
  saying({kit::CaptureSay::Undone{.values = taken}}, nullptr);
  endLater(undoneSeconds, "undone");
}

}  // namespace tavilune::app
