// Opening, pulling and closing the pile.
#include "app/Interface/pile_presenter_model.h"

#include <chrono>
#include <cmath>

#include "app/Services/paste_flow_store.h"
#include "base/overloaded.h"

namespace tavilune::app {
namespace {

// Fractions are cut off: 320.7 by 48.2 reads "320x48".
std::string sizeText(ui::Size size) {
  return std::to_string(static_cast<int64_t>(size.width)) + "x" +
         std::to_string(static_cast<int64_t>(size.height));
}

}  // namespace

platform::Nanoseconds PilePresenterModel::after(double seconds) {
  return std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds));
}

// Sets the member that the code tests and the published copy together, and drops the last
// animation in the same change, so that the new state is not published with a curve left from an
// earlier one.
void PilePresenterModel::enter(PileState next) {
  pileState = next;
  publish([&](State& s) {
    s.pileState = next;
    s.animation.reset();
  });
}

ui::Curve PilePresenterModel::moving(ui::Curve allowed) const {
  // When pieces may not move, the curve asked for, spring or not, gives way to a plain ease of the
  // reduced length.
  return needs_.movesPieces() ? allowed : ui::Curve::easeInOut(metrics().motion.reduced);
}

ui::Curve PilePresenterModel::spring(const kit::PileMetrics::Spring& s) const {
  return moving(ui::Curve::spring(s.response, s.damping));
}

ui::Curve PilePresenterModel::opening() const { return spring(metrics().motion.openSpring); }

void PilePresenterModel::perform(const Intent& intent) {
  const bool handled = std::visit(
      base::overloaded{
          [&](const Intent::Pull& pull) {
            this->pull(pull.shown);
            return true;
          },
          [&](const Intent::PullEnded& ended) {
            needs_.journal.record("notif.intent", {{"name", "pull"}, {"opens", ended.opens}});
            endPull(ended.opens);
            return true;
          },
          [&](const Intent::Move& move) {
            needs_.journal.record(
                "notif.intent",
                {{"name", "move"}, {"by", move.by == kit::PointerGesture::Lift::hold ? "hold" : "drag"}});
            closePile("lift", false);
            return true;
          },
          [&](const Intent::TogglePile&) {
            // A pile still closing counts as away, so a click during the closing opens it again.
            const bool away = pileState == PileState::closed || pileState == PileState::closing;
            // Destination Mode's line on the closed bar takes the click.
            if (away && formSays() && formSays()->body) {
              formSays()->body();
              // False skips panel_.onIntent() below; the click also stays out of the journal, as
              // the record comes after this return.
              return false;
            }
            needs_.journal.record("notif.intent", {{"name", "togglePile"}});
            if (away) {
              openPile("click", false);
            } else {
              closePile("notif", true);
            }
            return true;
          },
      },
      intent.value);
  if (handled) panel_.onIntent(intent);
}

void PilePresenterModel::pull(double shown) {
  // Under Reduce Motion the pile opens when the pull ends instead.
  if (!needs_.movesPieces()) return;
  if (pileState == PileState::closed || pileState == PileState::closing) {
    // Makes a pending closing stale and reads the Flow before the first pulled frame is built from
    // it.
    begin();
    enter(PileState::pulling);
    tellTheTapAboutEscape();
  }
  if (pileState != PileState::pulling) return;
  travel_ = shown;
  rebuild(std::nullopt);
}

void PilePresenterModel::endPull(bool opens) {
  if (pileState == PileState::pulling && opens) {
    enter(PileState::open);
    tellTheTapAboutEscape();
    // Cleared before the rebuild, so that the spring runs from the pulled travel to the pile's
    // full layout.
    travel_.reset();
    rebuild(opening());
    journalOpen("pull", std::nullopt);
  } else if (pileState == PileState::pulling) {
    closePile("pull", true);
  } else if (opens && pileState == PileState::closed && !needs_.movesPieces()) {
    // With movement off pull() returned early, so the pile is still closed here and opens in one
    // go.
    openPile("pull", false);
  }
}

void PilePresenterModel::openPile(const std::string& by, bool finding) {
  if (!models_.store || pileState == PileState::pulling || pileState == PileState::open) {
    // An open pile is not opened twice, but a request to find still starts finding in it.
    if (finding && pileState == PileState::open) startFinding();
    return;
  }
  const platform::Clock& clock = needs_.executor.clock();
  const uint64_t start = clock.uptimeNanoseconds();
  begin();
  enter(PileState::open);
  tellTheTapAboutEscape();
  // The first frame lies collapsed in the bar; the next turn grows it.
  travel_ = 0.0;
  rebuild(std::nullopt);
  const uint64_t built = clock.uptimeNanoseconds();
  travel_.reset();
  needs_.executor.main().post(callbacks_.bind([this, by, finding, start, built] {
    // The pile may have been closed before this turn came; growing it then would lay out an open
    // pile in a closed state.
    if (pileState != PileState::open) return;
    rebuild(opening());
    needs_.executor.main().post(callbacks_.bind([this, by, start, built] {
      if (pileState != PileState::open) return;
      const uint64_t now = needs_.executor.clock().uptimeNanoseconds();
      // Nanoseconds become whole microseconds for the build and whole milliseconds for the
      // opening: 2,500,000 gives 2500 and 18,400,000 gives 18. The second post places this reading
      // after the growing rebuild has run.
      journalOpen(by, std::pair{(built - start) / 1000, (now - start) / 1000000});
    }));
    if (finding) startFinding();
  }));
}

void PilePresenterModel::journalOpen(const std::string& by,
                                     std::optional<std::pair<uint64_t, uint64_t>> timing) {
  const auto sizes = panel_.windowSizes();
  std::vector<kit::Journal::Field> fields = {
      {"by", by},
      {"copies", static_cast<int64_t>(waitingItems_.size()) + (nextItem_ ? 1 : 0)},
      {"places", static_cast<int64_t>(rows_.size())},
      {"side", side_ == kit::NotifPlacement::Side::up ? "up" : "down"},
      {"buildUs", timing ? kit::JournalValue(timing->first) : kit::JournalValue(std::nullopt)},
      {"ms", timing ? kit::JournalValue(timing->second) : kit::JournalValue(std::nullopt)},
      {"panel", sizes ? kit::JournalValue(sizeText(sizes->panel)) : kit::JournalValue(std::nullopt)},
      {"shadow", sizes ? kit::JournalValue(sizeText(sizes->shadow)) : kit::JournalValue(std::nullopt)},
  };
  needs_.journal.record("pile.open", fields);
}

void PilePresenterModel::closePile(const std::string& reason, bool animated) {
  if (pileState != PileState::pulling && pileState != PileState::open) return;
  // Recorded first, as finishClosing() puts the scroll at rest and its place would be lost.
  needs_.journal.record("pile.close", {{"reason", reason}, {"scroll", scroll_.place()}});
  stopFinding(true);
  pointed_.reset();
  split_.reset();
  forgetTheShape();
  carry_.reset();
  if (forward()) {
    setForward(std::nullopt);
    connections_->onForwardLeft();
  }
  // The timer below keeps its own token. If closing 7 is under way and the pile reopens, begin()
  // makes closing_ 8, and the timer holding 7 does nothing, even if a newer closing has since
  // begun.
  const int64_t token = ++closing_;
  if (!animated) {
    finishClosing();
    return;
  }
  enter(PileState::closing);
  tellTheTapAboutEscape();
  travel_ = 0.0;
  rebuild(moving(ui::Curve::easeInOut(metrics().motion.close)));
  needs_.executor.main().postAfter(after(metrics().motion.close), callbacks_.bind([this, token] {
    if (closing_ == token && pileState == PileState::closing) finishClosing();
  }));
}

void PilePresenterModel::begin() {
  // A closing still under way finds another token and leaves the pile be.
  ++closing_;
  scroll_.rest();
  pointed_.reset();
  split_.reset();
  carry_.reset();
  // Read before the panel hears of the opening and before the caller's first rebuild, which lays
  // out these copies.
  readFlow();
  panel_.onWillOpen();
}

// Both ways of closing end here. The state turns closed first, then the published pile, face and
// pictures are emptied, and only then is the panel told and the bar refreshed.
void PilePresenterModel::finishClosing() {
  enter(PileState::closed);
  tellTheTapAboutEscape();
  travel_.reset();
  scroll_.rest();
  openedDecks_.clear();
  publish([](State& s) {
    s.pile.reset();
    s.face = kit::PileFace{};
    s.pictures.clear();
    s.animation.reset();
  });
  panel_.onDidClose();
  refresh(true);
}

}  // namespace tavilune::app
