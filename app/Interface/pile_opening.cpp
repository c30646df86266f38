/*
 * Moves the pile through its states: closed, pulling or open, closing, and closed again. Intents
 * from the bar arrive in perform, which hands them to pull, endPull, open or close; each of these
 * changes the state through enter and then rebuilds the pieces. travel_ tells how far the pile is
 * out: a number while it is pulled or collapsed, with 0 lying in the bar, and empty when nothing
 * holds it back. It has to be set before the rebuild that should show it. closing_ numbers the
 * closings, so that a delayed finish can tell whether it still applies.
 */
#include "app/Interface/pile_opening.h"

#include "app/Interface/pile_carry.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_finding.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_rebuild.h"
#include "app/Interface/pile_scrolling.h"
#include "base/overloaded.h"

namespace tavilune::app {
namespace {

using PileState = PilePresenter::PileState;

// The casts drop fractions, so 320.9 by 48.5 is written as 320x48.
std::string sizeText(ui::Size size) {
  return std::to_string(static_cast<int64_t>(size.width)) + "x" + std::to_string(static_cast<int64_t>(size.height));
}

}  // namespace

PileOpening::PileOpening(PileSide& side) : side_(side) {}

// A pile on its way out counts as away, so a click or a pull during the closing brings it back.
bool PileOpening::isAway() const {
  const PileState state = side_.pileState;
  return state == PileState::closed || state == PileState::closing;
}

// Every change of state goes through here, which keeps side_.pileState and the published copy
// equal. The published animation is cleared because a movement gets its curve from the rebuild
// that follows. Each caller then calls tellTheTapAboutEscape.
void PileOpening::enter(PileState next) {
  side_.pileState = next;
  side_.hooks.publish([&](PileSide::State& s) {
    s.pileState = next;
    s.animation.reset();
  });
}

ui::Curve PileOpening::opening() const { return side_.spring(side_.metrics.motion.openSpring); }

void PileOpening::perform(const Intent& intent) {
  kit::Journal& journal = side_.journal;
  const bool handled = std::visit(
      base::overloaded{
          [&](const Intent::Pull& pull) {
            this->pull(pull.shown);
            return true;
          },
          [&](const Intent::PullEnded& ended) {
            journal.record("notif.intent", {{"name", "pull"}, {"opens", ended.opens}});
            endPull(ended.opens);
            return true;
          },
          [&](const Intent::Move& move) {
            journal.record("notif.intent",
                           {{"name", "move"}, {"by", move.by == kit::PointerGesture::Lift::hold ? "hold" : "drag"}});
            close("lift", false);
            return true;
          },
          [&](const Intent::TogglePile&) {
            const bool away = isAway();
            // Destination Mode's line on the closed bar takes the click.
            const std::optional<kit::FormNotif>& formSays = side_.presenter.formSays();
            if (away && formSays && formSays->body) {
              formSays->body();
              return false;
            }
            journal.record("notif.intent", {{"name", "togglePile"}});
            if (away) {
              open("click", false);
            } else {
              close("notif", true);
            }
            return true;
          },
      },
      intent.value);
  // onIntent hears of every intent except a click that the line on the closed bar took for itself.
  if (handled) side_.hooks.onIntent(intent);
}

void PileOpening::pull(double shown) {
  // Under Reduce Motion the pile opens when the pull ends instead.
  if (!side_.movesPieces()) return;
  if (isAway()) {
    begin();
    enter(PileState::pulling);
    side_.presenter.tellTheTapAboutEscape();
  }
  // A pull on a pile that is already open ends here and changes nothing.
  if (side_.pileState != PileState::pulling) return;
  travel_ = shown;
  side_.parts.rebuild->rebuild(std::nullopt);
}

// A pull under way either springs open from where it was let go or closes again. Under Reduce
// Motion no pulling state was ever entered, so a closed pile is simply opened now. In any other
// state the end of a pull does nothing.
void PileOpening::endPull(bool opens) {
  const PileState state = side_.pileState;
  if (state == PileState::pulling && opens) {
    enter(PileState::open);
    side_.presenter.tellTheTapAboutEscape();
    travel_.reset();
    side_.parts.rebuild->rebuild(opening());
    journalOpen("pull", std::nullopt);
  } else if (state == PileState::pulling) {
    close("pull", true);
  } else if (opens && state == PileState::closed && !side_.movesPieces()) {
    open("pull", false);
  }
}

void PileOpening::open(const std::string& by, bool finding) {
  const PileState state = side_.pileState;
  // Asking to find in a pile that is already open only starts the find field.
  if (!side_.models.store || state == PileState::pulling || state == PileState::open) {
    if (finding && state == PileState::open) side_.parts.finding->start();
    return;
  }
  const platform::Clock& clock = side_.executor.clock();
  const uint64_t start = clock.uptimeNanoseconds();
  begin();
  enter(PileState::open);
  side_.presenter.tellTheTapAboutEscape();
  // The first frame lies collapsed in the bar; the next turn grows it.
  travel_ = 0.0;
  side_.parts.rebuild->rebuild(std::nullopt);
  const uint64_t built = clock.uptimeNanoseconds();
  // Cleared as soon as the collapsed frame is built, so that the rebuild in the next turn grows
  // the pile to its full size.
  travel_.reset();
  side_.executor.main().post(callbacks_.bind([this, by, finding, start, built] {
    // The pile may have been closed between two turns, so each posted step checks again.
    if (!side_.isOpen()) return;
    side_.parts.rebuild->rebuild(opening());
    side_.executor.main().post(callbacks_.bind([this, by, start, built] {
      if (!side_.isOpen()) return;
      const uint64_t now = side_.executor.clock().uptimeNanoseconds();
      // Posted one turn later so that the time includes the growing rebuild. The first number is
      // in microseconds and the second in milliseconds: 1,500,000 ns to build and 48,000,000 ns in
      // all are journaled as 1500 and 48.
      journalOpen(by, std::pair{(built - start) / 1000, (now - start) / 1000000});
    }));
    if (finding) side_.parts.finding->start();
  }));
}

// A pull passes no timing, and buildUs and ms are then journaled as empty values.
void PileOpening::journalOpen(const std::string& by, std::optional<std::pair<uint64_t, uint64_t>> timing) {
  const auto sizes = side_.hooks.windowSizes();
  const PileContents& contents = *side_.parts.contents;
  std::vector<kit::Journal::Field> fields = {
      {"by", by},
      {"copies", contents.waiting()},
      {"places", static_cast<int64_t>(contents.rows().size())},
      {"side", opensTo_ == kit::NotifPlacement::Side::up ? "up" : "down"},
      {"buildUs", timing ? kit::JournalValue(timing->first) : kit::JournalValue(std::nullopt)},
      {"ms", timing ? kit::JournalValue(timing->second) : kit::JournalValue(std::nullopt)},
      {"panel", sizes ? kit::JournalValue(sizeText(sizes->panel)) : kit::JournalValue(std::nullopt)},
      {"shadow", sizes ? kit::JournalValue(sizeText(sizes->shadow)) : kit::JournalValue(std::nullopt)},
  };
  side_.journal.record("pile.open", fields);
}

void PileOpening::close(const std::string& reason, bool animated) {
  const PileState state = side_.pileState;
  // A second close during the closing stops here, so it neither journals again nor restarts the
  // movement.
  if (state != PileState::pulling && state != PileState::open) return;
  // Journaled first, while the scroll still has its place; finishClosing puts it to rest.
  side_.journal.record("pile.close", {{"reason", reason}, {"scroll", side_.parts.scrolling->scroll().place()}});
  side_.parts.finding->stop(true);
  side_.parts.hits->letGo();
  side_.hooks.forgetTheShape();
  side_.parts.carry->letGo();
  if (side_.presenter.forward()) {
    side_.presenter.setForward(std::nullopt);
    side_.hooks.onForwardLeft();
  }
  // If closing_ was 4, this closing holds token 5. Opening again calls begin, which makes it 6,
  // and the timer below then leaves the reopened pile alone even if that one is closing in its
  // turn.
  const int64_t token = ++closing_;
  if (!animated) {
    finishClosing();
    return;
  }
  enter(PileState::closing);
  side_.presenter.tellTheTapAboutEscape();
  travel_ = 0.0;
  const double seconds = side_.metrics.motion.close;
  side_.parts.rebuild->rebuild(side_.moving(ui::Curve::easeInOut(seconds)));
  // Waits as long as the closing curve lasts, so the pieces are cleared only once they have moved
  // into the bar.
  side_.executor.main().postAfter(PileSide::after(seconds), callbacks_.bind([this, token] {
    if (closing_ == token && side_.pileState == PileState::closing) finishClosing();
  }));
}

// Also tidies up after a closing that was cut short, whose finishClosing will now never run. The
// contents are read before onWillOpen and before the caller's first rebuild, so both come after a
// fresh reading.
void PileOpening::begin() {
  // A closing still under way finds another token and leaves the pile be.
  ++closing_;
  side_.parts.scrolling->rest();
  side_.parts.hits->letGo();
  side_.parts.carry->letGo();
  side_.parts.contents->read();
  side_.hooks.onWillOpen();
}

// Reached at once for a close without animation, otherwise from the timer. The state turns closed
// first, so onDidClose and the last refresh already find the pile closed.
void PileOpening::finishClosing() {
  enter(PileState::closed);
  side_.presenter.tellTheTapAboutEscape();
  travel_.reset();
  side_.parts.scrolling->rest();
  side_.parts.contents->foldAll();
  side_.parts.rebuild->clear();
  side_.hooks.onDidClose();
  side_.presenter.refresh(true);
}

}  // namespace tavilune::app
