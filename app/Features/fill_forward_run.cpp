// A Fill Forward run: the wait for held keys, then from the focused field
// onward one copy and one Tab at a time, stopping at the first sign that the
// person, the front application or the focused field is no longer what the
// run began with. It suspends only in its sleeps, its reads and its pastes,
// and looks at the stop flag and the person after each of them.
#include <chrono>
#include <utility>

#include "app/Features/fill_forward_model.h"
#include "app/Services/tab_key.h"
#include "kit/Destination/form_say.h"
#include "kit/Interface/forward_guard.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

namespace {

// A spot a run can start at, or one that names a password field.
bool readable(const std::optional<kit::ForwardSpot>& spot) {
  // A password field passes without a window or frame, so whereTheCursorIs answers it at once and
  // does not ask the application for its fields.
  return spot && (spot->isSecure || (spot->window && spot->frame && spot->isText));
}

// Reads in all while an application publishes its fields, and the reads
// before a second way is asked.
constexpr int kMostReads = 15;
constexpr int kReadsBeforeAskingAgain = 2;
constexpr int kReadEveryMs = 400;

}  // namespace

// The stop flag and the person's own acts count alike, so a stop asked for on the notification
// ends the run as ForwardStop::person.
bool FillForwardModel::personTookOver() const { return stopAsked || needs_.person.hasActed(); }

bool FillForwardModel::anyModifierKey() const { return TabKeystroke::modifierKeyDown(needs_.keys); }

// The mask leaves the four modifier bits of the system's event flags, and one set bit is enough.
// Journalled beside anyModifierKey, so a disagreement between keys and flags shows; the waits
// themselves go by needs_.senses.modifiersDown().
bool FillForwardModel::anyModifierFlag() const {
  return (needs_.keys.flags(platform::KeyStateID::hidSystem) & platform::EventFlags::fourModifiers) != 0;
}

// The first cause found wins, so the order decides what the person is told: with the Flow off and
// the person active, the answer is person. The focused spot is read last, once permission is known
// to be there.
std::optional<kit::ForwardStop> FillForwardModel::reasonToStop(const kit::ForwardSpot& start) {
  if (personTookOver()) return kit::ForwardStop::person;
  if (!needs_.services.probe.isAccessibilityGranted()) return kit::ForwardStop::permission;
  if (!needs_.services.store.isOn()) return kit::ForwardStop::flowOff;
  return kit::ForwardGuard::reason(needs_.spotter.spot(), start);
}

// The arguments are taken by value because they must outlive the suspensions. Both ways out call
// finished once, with the number of copies asked for.
platform::Task<> FillForwardModel::run(kit::ForwardChooser chooser, std::vector<std::string> ids,
                                       std::optional<std::string> front) {
  const Timing& timing = needs_.timing;
  int waitedMs = 0;
  // Waited time is counted in sleeps, not by a clock: with a look every 50 ms and a limit of 1000
  // ms, the loop gives up after 20 sleeps.
  while (needs_.senses.modifiersDown() && !stopAsked && waitedMs < timing.startHeldMs) {
    platform::Task<> slept = needs_.sleep(timing.lookEveryMs);
    co_await std::move(slept);
    waitedMs += timing.lookEveryMs;
  }
  // Asked again because the loop also ends on a stop or on the time limit, with keys possibly
  // still down.
  const bool held = needs_.senses.modifiersDown();
  needs_.services.journal.record("forward.start", {{"waitedMs", static_cast<int64_t>(waitedMs)},
                                                   {"held", held},
                                                   {"keys", anyModifierKey()},
                                                   {"flags", anyModifierFlag()}});
  const int64_t count = static_cast<int64_t>(ids.size());
  // A stop asked for while keys are held is not reported as keyHeld: it goes on to fieldByField,
  // whose first check ends the run as person with nothing done.
  if (held && !stopAsked) {
    finished(End{.done = 0, .stop = kit::ForwardStop::keyHeld}, count, chooser);
    co_return;
  }
  needs_.person.begin();
  End end;
  if (chooser.how() == kit::ForwardChooser::How::onePaste) {
    platform::Task<End> pasting = onePaste(chooser, ids, std::move(front));
    end = co_await std::move(pasting);
  } else {
    platform::Task<End> pasting = fieldByField(ids);
    end = co_await std::move(pasting);
  }
  needs_.person.end();
  if (asked_ != kit::FormAsk::none) {
    // Putting back what was asked waits on the application: in a turn apart
    // from the run's last read of the spot.
    platform::Task<> apart = needs_.sleep(0);
    co_await std::move(apart);
  }
  finished(end, count, chooser);
}

// Pastes n copies with n - 1 Tabs between them. End::done counts the copies pasted: with three
// copies, a failed second paste gives 1 and a failed second Tab gives 2.
platform::Task<FillForwardModel::End> FillForwardModel::fieldByField(std::vector<std::string> ids) {
  if (personTookOver()) co_return End{.done = 0, .stop = kit::ForwardStop::person};
  platform::Task<std::optional<kit::ForwardSpot>> reading = whereTheCursorIs();
  const std::optional<kit::ForwardSpot> start = co_await std::move(reading);
  // The search for the field may have slept for seconds and answers a spot even when the person
  // took over, so this is asked before the spot is judged.
  if (personTookOver()) co_return End{.done = 0, .stop = kit::ForwardStop::person};
  // The start is dereferenced from here on, so ForwardGuard::start has to give a cause for an
  // empty spot.
  if (const auto cause = kit::ForwardGuard::start(start)) co_return End{.done = 0, .stop = cause};
  const int64_t n = static_cast<int64_t>(ids.size());
  for (int64_t i = 0; i < n; ++i) {
    // Compared with the spot the run began at, not with the previous field, and repeated for each
    // copy because the paste and the Tab before it suspended.
    if (const auto cause = reasonToStop(*start)) co_return End{.done = i, .stop = cause};
    sayFilling(i + 1, n);
    platform::Task<std::optional<kit::ForwardStop>> pasting = paste(ids[static_cast<std::size_t>(i)], *start);
    const std::optional<kit::ForwardStop> notPasted = co_await std::move(pasting);
    if (notPasted) co_return End{.done = i, .stop = notPasted};
    // No Tab follows the last copy, so the focus stays in the field it went to.
    if (i == n - 1) break;
    platform::Task<std::optional<kit::ForwardStop>> tabbing = tab(*start);
    const std::optional<kit::ForwardStop> notTabbed = co_await std::move(tabbing);
    if (notTabbed) co_return End{.done = i + 1, .stop = notTabbed};
  }
  co_return End{.done = n, .stop = std::nullopt};
}

// Answers a readable spot at once. Otherwise it may ask the application to publish its fields and
// read on until something shows. Each early return hands back the unreadable spot, leaving the
// cause to the guard in fieldByField.
platform::Task<std::optional<kit::ForwardSpot>> FillForwardModel::whereTheCursorIs() {
  kit::FormReading& asker = needs_.asker;
  std::optional<kit::ForwardSpot> spot = needs_.spotter.spot();
  if (readable(spot)) co_return spot;
  // The spot has had this turn's share of waiting on the application: the
  // window is read off the main thread.
  platform::Task<std::optional<kit::FormWindow>> front = asker.awaitFrontWindow();
  const std::optional<kit::FormWindow> window = co_await std::move(front);
  if (!window) co_return spot;
  platform::Task<std::optional<std::vector<kit::FormField>>> first = asker.fields(*window);
  const std::optional<std::vector<kit::FormField>> published = co_await std::move(first);
  if (personTookOver()) co_return spot;
  // Fields are already published, so asking for them would change nothing about the spot.
  if (published && !published->empty()) co_return spot;
  const kit::FormAsk a = asker.askForFields(*window, kit::FormAsk::none);
  if (a == kit::FormAsk::none) co_return spot;
  // Remembered so that run, once the pastes are over, sees there is something to put back.
  asked_ = a;
  auto stop = callbacks_.bind([this] {
    // An answer that comes after the run has ended must not leave the flag set.
    if (isRunning) stopAsked = true;
  });
  connected().say(kit::FormNotif{
      .content = kit::NotifContent::form(kit::FormSay{kit::FormSay::Reading{}}, kit::PileMetrics::standard(),
                                         needs_.measurer),
      .answer = stop,
      .escape = stop,
  });
  int reads = 1;
  bool askedAgain = false;
  while (true) {
    platform::Task<> slept = needs_.sleep(kReadEveryMs);
    co_await std::move(slept);
    // Leaves the loop instead of returning, so the journal still gets its forward.read entry.
    if (personTookOver()) break;
    platform::Task<std::optional<std::vector<kit::FormField>>> again = asker.fields(*window);
    const std::optional<std::vector<kit::FormField>> found = co_await std::move(again);
    if (personTookOver()) break;
    const bool someField = found && !found->empty();
    const int before = reads;
    ++reads;
    spot = needs_.spotter.spot();
    if (readable(spot) || someField) break;
    // The count before this read is 1, 2, 3 on the first three passes, so the second asking comes
    // on the third, after about 1200 ms of sleep, and happens once.
    if (asked_ == kit::FormAsk::manual && !askedAgain && before > kReadsBeforeAskingAgain) {
      // Asked in a turn of its own, apart from the spot's read.
      platform::Task<> apart = needs_.sleep(0);
      co_await std::move(apart);
      const kit::FormAsk r = asker.askForFields(*window, kit::FormAsk::manual);
      // An answer of none keeps the earlier ask, which still has to be put back.
      if (r != kit::FormAsk::none) asked_ = r;
      askedAgain = true;
    }
    if (before >= kMostReads) break;
  }
  const bool text = spot && spot->window && spot->frame && spot->isText && !spot->isSecure;
  needs_.services.journal.record("forward.read", {{"asked", kit::formAskNames.name(asked_)},
                                                  {"reads", static_cast<int64_t>(reads)},
                                                  {"text", text}});
  co_return spot;
}

// Answers none once the focus was seen to move, otherwise the reason it stopped.
platform::Task<std::optional<kit::ForwardStop>> FillForwardModel::tab(kit::ForwardSpot start) {
  const Timing& timing = needs_.timing;
  platform::Task<> afterPaste = needs_.sleep(timing.afterPasteMs);
  co_await std::move(afterPaste);
  int waitedMs = 0;
  int sleeps = 0;
  // Whole sleeps that fit the limit: 1000 ms at 300 ms a look gives 3. A look time of zero gives
  // 0, which avoids the division and ends at once on a held key.
  const int mostSleeps = timing.lookEveryMs > 0 ? timing.keyHeldMs / timing.lookEveryMs : 0;
  while (needs_.senses.modifiersDown()) {
    if (sleeps == mostSleeps) {
      needs_.services.journal.record("forward.held", {{"keys", anyModifierKey()}, {"flags", anyModifierFlag()}});
      co_return kit::ForwardStop::keyHeld;
    }
    platform::Task<> slept = needs_.sleep(timing.lookEveryMs);
    co_await std::move(slept);
    ++sleeps;
    waitedMs += timing.lookEveryMs;
  }
  if (personTookOver()) co_return kit::ForwardStop::person;
  // Read after the wait, right before the key goes out: the guard compares it with the start, and
  // the looks below measure movement from it.
  const std::optional<kit::ForwardSpot> before = needs_.spotter.spot();
  if (const auto cause = kit::ForwardGuard::reason(before, start)) co_return cause;
  if (!before) co_return kit::ForwardStop::tabNotSent;
  if (!needs_.senses.post("fillForward")) co_return kit::ForwardStop::tabNotSent;
  // Told before the next sleep, so the watch knows of the run's own Tab when personTookOver asks
  // it again.
  needs_.person.noteOwnPaste();
  needs_.services.journal.record("forward.tab",
                                 {{"waitedMs", static_cast<int64_t>(waitedMs)}, {"flags", anyModifierFlag()}});
  // Sleeps before looking, which gives the application time to move the focus: 10 tries at 50 ms
  // allow about half a second.
  for (int look = 0; look < timing.moveTries; ++look) {
    platform::Task<> slept = needs_.sleep(timing.lookEveryMs);
    co_await std::move(slept);
    if (personTookOver()) co_return kit::ForwardStop::person;
    if (kit::ForwardGuard::moved(*before, needs_.spotter.spot())) co_return std::nullopt;
  }
  co_return kit::ForwardStop::tabDidNotMove;
}

}  // namespace tavilune::app
