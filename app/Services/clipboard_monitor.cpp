// Watching: the poll, each tick's listing and read, the hand-over to the main
// thread, and the main thread's own reads while our window holds the keyboard.
#include "app/Services/clipboard_monitor.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "base/check.h"
#include "base/idle_path.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "core/engine/tavilune_engine.h"
#include "core/item/representation.h"

namespace tavilune::app {

namespace {


// The dash keeps a value that was not measured apart from a measured 0 in the journal.
std::string dashOr(const std::optional<int64_t>& value) {
  return value ? std::to_string(*value) : "-";
}

int64_t totalBytes(const ClipboardMonitor::Representations& reps) {
  int64_t total = 0;
  for (const auto& rep : reps) total += static_cast<int64_t>(rep.size());
  return total;
}

}  // namespace

// Gives the change count dealt with so far; a caller that gets `present` back has nothing to read.
// It also updates the accounts, so call it with lock_ held and with a count just read. If
// accounted is 40 and present is 3, accounted becomes 2 and change 3 is read as new.
int64_t ClipboardMonitor::Shared::known(int64_t present) {
  if (present < accounted) {
    // The count went backwards: what is there now counts as new.
    accounted = present - 1;
    lastCopyRead.reset();
  }
  // Set when accountPresent() could not get the pasteboard. The first count seen afterwards is
  // taken as already dealt with, so what was there at the start is not reported as a copy.
  if (adoptNext) {
    accounted = std::max(accounted, present);
    adoptNext = false;
    dropReadingUpTo(accounted);
  }
  // A count that differs from the accounted one means the change a key press announced has come,
  // so the press is no longer waited on.
  if (present != accounted) keyPressed.reset();
  return accounted;
}

// Needs lock_ held. A reading of a later change than `count` stays, because that change is still
// open.
void ClipboardMonitor::Shared::dropReadingUpTo(int64_t count) {
  if (reading && reading->count <= count) reading.reset();
}

// The monitor must be owned by a shared pointer: its callbacks go through weak_from_this(), which
// would otherwise be empty, and their work would be dropped.
std::shared_ptr<ClipboardMonitor> ClipboardMonitor::make(Needs needs) {
  return std::shared_ptr<ClipboardMonitor>(new ClipboardMonitor(needs));
}

ClipboardMonitor::ClipboardMonitor(Needs needs)
    : executor_(needs.executor),
      clock_(needs.executor.clock()),
      general_(needs.general),
      carbon_(needs.carbon),
      access_(needs.access),
      workspace_(needs.workspace),
      files_(needs.files),
      journal_(needs.journal),
      watched_(carbon_.reference(kit::CarbonPasteboard::clipboardName)),
      lock_(clock_),
      watchQueue_(executor_.serialQueue(std::string(watchQueueName))),
      existingQueue_(executor_.serialQueue(std::string(existingQueueName))) {
  // Read without the pasteboard lock: made on the main thread, the monitor
  // must not wait behind a long read, and the Flow-on accounting corrects it.
  shared_.accounted = general_.changeCount();
}

// No tick can be under way here, since a running tick holds a shared pointer to the monitor. A
// tick still queued finds its weak pointer empty and does nothing.
ClipboardMonitor::~ClipboardMonitor() {
  std::unique_lock guard(lock_);
  shared_.running = false;
  tickingRun_.store(-1);
  shared_.timer.invalidate();
}

// The general pasteboard is recognised by being the same object, not by its name, because Carbon
// knows it under a name of its own.
std::string ClipboardMonitor::managerName(const platform::Pasteboard& pasteboard,
                                          const platform::Pasteboard& general) {
  if (&pasteboard == &general) return std::string(kit::CarbonPasteboard::clipboardName);
  return pasteboard.name();
}

double ClipboardMonitor::now() const { return clock_.uptimeSeconds(); }

// Posted work does not keep the monitor alive: if it is gone by then, the work is skipped. While
// the work runs, `self` holds it.
void ClipboardMonitor::onMain(std::function<void(ClipboardMonitor&)> work) {
  executor_.main().post([weak = weak_from_this(), work = std::move(work)]() mutable {
    if (auto self = weak.lock()) work(*self);
  });
}

// The fields tick() uses without lock_, such as lastLook_, isHurrying_, keyAt_, emptyChange_ and
// mustCompare_, belong to the watch queue. Other threads must change them through here.
void ClipboardMonitor::onWatchQueue(std::function<void(ClipboardMonitor&)> work) {
  watchQueue_.post([weak = weak_from_this(), work = std::move(work)]() mutable {
    if (auto self = weak.lock()) work(*self);
  });
}

int64_t ClipboardMonitor::normalIntervalNs() {
  std::unique_lock guard(lock_);
  return shared_.keysAnnounce ? quietPollNs : busyPollNs;
}

// The timer carries the run it was made for. A tick already queued when stop() is called sees
// another number in tickingRun_ and returns, so it cannot act for a later run. With firstNow a
// look is queued at once instead of after one interval.
void ClipboardMonitor::schedule(int64_t intervalNs, bool firstNow) {
  std::unique_lock guard(lock_);
  if (!shared_.running) return;
  const auto run = shared_.run;
  auto fire = [weak = weak_from_this(), run] {
    auto self = weak.lock();
    if (!self || self->tickingRun_.load() != run) return;
    self->tick();
  };
  shared_.timer = watchQueue_.startRepeatingTimer(std::chrono::nanoseconds(intervalNs), fire,
                                                  std::chrono::nanoseconds(leewayNs(intervalNs)));
  if (firstNow) watchQueue_.post(fire);
}

// To be called once, on the main thread and before start(), with all three callbacks set; later
// code calls them without testing them.
void ClipboardMonitor::connect(Connections connections) {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(!connections_);
  TAVILUNE_CHECK(connections.onCopy && connections.onExisting && connections.onProtectedFiles);
  connections_ = std::move(connections);
}

const ClipboardMonitor::Connections& ClipboardMonitor::connections() const {
  TAVILUNE_CHECK(connections_);
  return *connections_;
}

// Stops first, so a second start() gets a new run number and old ticks fall away. The order after
// that matters: the present content is accounted, then running is set, then the timer is made, as
// schedule() does nothing while running is false.
void ClipboardMonitor::start() {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(connections_);
  stop();
  access_.followTheKeyboard();
  // Ticks leave the clipboard alone while our window holds the keyboard. When it is given back,
  // the main thread reads what is unread at once and also hands over what ticks had queued.
  access_.onKeyboardGivenBack = [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    bool running = false;
    {
      std::unique_lock guard(self->lock_);
      running = self->shared_.running;
    }
    if (!running) return;
    self->readUnread(60);
    self->handOver();
  };
  const auto front = ClipboardReading::frontmostApplication(workspace_);
  // What the clipboard holds now is dealt with before any tick can look, so
  // the clipboard from before the Flow never joins it as its first copy.
  accountPresent();
  {
    std::unique_lock guard(lock_);
    shared_.running = true;
    tickingRun_.store(shared_.run);
    shared_.front = front;
  }
  // The front application is looked up outside lock_ and only stored under it. Ticks use this
  // stored value and do not ask the workspace from the watch queue.
  frontObserver_ = workspace_.observeActivation([weak = weak_from_this()](const auto&) {
    auto self = weak.lock();
    if (!self) return;
    auto front = ClipboardReading::frontmostApplication(self->workspace_);
    std::unique_lock guard(self->lock_);
    self->shared_.front = std::move(front);
  });
  // Queued before schedule() posts the first tick on the same serial queue, so that tick finds the
  // state already reset. mustCompare_ makes it compare counts even if synchronize() reports no
  // change.
  onWatchQueue([](ClipboardMonitor& self) {
    self.lastLook_.reset();
    self.isHurrying_ = false;
    self.emptyChange_.reset();
    self.mustCompare_ = true;
  });
  schedule(normalIntervalNs(), true);
}

// The pasteboard is held before lock_ is taken, here and in the other methods. Taking them the
// other way round could leave the main thread and a tick waiting for each other.
void ClipboardMonitor::accountPresent() {
  auto held = access_.hold();
  // The count cannot be taken now, so known() adopts the first one it sees instead.
  if (!held) {
    std::unique_lock guard(lock_);
    shared_.adoptNext = true;
    lock_.broadcast();
    return;
  }
  const auto present = general_.changeCount();
  std::unique_lock guard(lock_);
  shared_.accounted = present;
  shared_.dropReadingUpTo(present);
  lock_.broadcast();
}

// Raising the run makes readings still in line from this run worthless: handOver() compares their
// run and drops them. A tick already past its check may still finish; awaitWorkInFlight() waits
// for it.
void ClipboardMonitor::stop() {
  TAVILUNE_CHECK_MAIN_THREAD();
  platform::Timer timer;
  {
    std::unique_lock guard(lock_);
    shared_.running = false;
    ++shared_.run;
    tickingRun_.store(-1);
    shared_.reading.reset();
    shared_.keyPressed.reset();
    timer = std::move(shared_.timer);
    lock_.broadcast();
  }
  // Done after lock_ is released, on the timer moved out of the shared state.
  timer.invalidate();
  frontObserver_.cancel();
}

// Both queues are serial, so an empty job returns only once everything posted before it is done.
// Do not call it with lock_ held, as a tick needs that lock to finish. Work the ticks posted to
// the main thread is not waited for.
void ClipboardMonitor::awaitWorkInFlight() {
  TAVILUNE_CHECK_MAIN_THREAD();
  watchQueue_.runSync([] {});
  existingQueue_.runSync([] {});
}

// Notes a key press that may bring a copy and quickens the poll for hurryForSeconds. The time is
// taken here, not on the watch queue, so a wait in the queue does not shift it.
void ClipboardMonitor::expectCopy() {
  const double at = now();
  {
    std::unique_lock guard(lock_);
    if (shared_.running) shared_.keyPressed = at;
    lock_.broadcast();
  }
  onWatchQueue([at](ClipboardMonitor& self) {
    {
      std::unique_lock guard(self.lock_);
      // stop() may have come between the key press and this job; without the test the hurry would
      // be set for a run that has ended.
      if (!self.shared_.running || !self.shared_.timer.isValid()) return;
    }
    self.keyAt_ = at;
    self.hurriedUntil_ = at + hurryForSeconds;
    // Further presses only move the end of the hurry. Presses at 10.0 and 10.2 keep it on until
    // 10.2 plus hurryForSeconds, with one change of timer.
    if (!self.isHurrying_) {
      self.isHurrying_ = true;
      self.schedule(hurriedPollNs, true);
    }
  });
}

void ClipboardMonitor::setKeysAnnounceCopies(bool announce) {
  {
    std::unique_lock guard(lock_);
    if (shared_.keysAnnounce == announce) return;
    shared_.keysAnnounce = announce;
  }
  journal_.record("copy.pace", {{"keys", announce}, {"ms", announce ? 100 : 20}});
  onWatchQueue([](ClipboardMonitor& self) {
    // While hurrying, the new pace waits: the tick that ends the hurry asks normalIntervalNs() and
    // picks it up then.
    if (!self.isHurrying_) self.schedule(self.normalIntervalNs(), true);
  });
}

void ClipboardMonitor::setExcludedApplications(std::vector<std::string> excluded) {
  std::unique_lock guard(lock_);
  shared_.excluded = std::move(excluded);
}

// All three values are read under one lock, so they belong to the same moment.
ClipboardMonitor::Accounts ClipboardMonitor::accounts() {
  std::unique_lock guard(lock_);
  return {shared_.running, shared_.accounted, shared_.lastCopyRead};
}

// Marks a change we wrote ourselves as dealt with, so it is not read back as a copy. The larger
// count wins: if a tick has already accounted 12, a late call with 11 leaves 12 in place.
void ClipboardMonitor::accountOwnWrite(int64_t change) {
  std::unique_lock guard(lock_);
  shared_.accounted = std::max(shared_.accounted, change);
  shared_.lastCopyRead.reset();
  shared_.dropReadingUpTo(change);
  lock_.broadcast();
}

// One look at the clipboard, on the watch queue. It lists the types, reads the contents, puts a
// reading in line and asks the main thread to deliver it. The change is accounted only once it is
// read or known to be ours, so an early return leaves it to be found again.
TAVILUNE_IDLE_PATH void ClipboardMonitor::tick() {
  const double start = now();
  const bool firstLook = !lastLook_;
  const double sinceLook = firstLook ? 0 : start - *lastLook_;
  lastLook_ = start;

  // No immediate look is asked for, since this tick is already looking.
  if (isHurrying_ && hurriedUntil_ < start) {
    isHurrying_ = false;
    schedule(normalIntervalNs(), false);
  }
  // The cheap way out, taken before the pasteboard lock. It must not be used while mustCompare_ or
  // emptyChange_ is set: the change was then reported to an earlier tick, and synchronize() may
  // not report it again.
  if (watched_) {
    const bool changed = watched_->synchronize();
    if (!changed && !mustCompare_ && !emptyChange_) return;
  }
  mustCompare_ = false;

  // Each pass deals with one change count. If the clipboard moves on during a pass, the next pass
  // starts over with the new count.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const double attemptStart = now();
    auto held = access_.holdWithoutLimit();
    // The lock is released before the main thread is asked, because readUnread() needs to hold it
    // there.
    if (access_.ownKeyboard()) {
      held.release();
      askTheMainThreadToRead();
      return;
    }
    const int64_t listed = general_.changeCount();
    int64_t known = 0;
    {
      std::unique_lock guard(lock_);
      known = shared_.known(listed);
      lock_.broadcast();
    }
    if (listed == known) {
      emptyChange_.reset();
      return;
    }
    const auto chosen = ClipboardReading::plan(general_.itemTypes().value_or(
                                                   std::vector<std::vector<std::string>>{}),
                                               false);
    // Accounted without being put in line, so our own write never reaches onCopy from here.
    if (std::holds_alternative<core::ingest::capture_plan::OwnWrite>(chosen)) {
      {
        std::unique_lock guard(lock_);
        shared_.accounted = std::max(shared_.accounted, listed);
        shared_.dropReadingUpTo(shared_.accounted);
        lock_.broadcast();
      }
      held.release();
      ClipboardReading::journalOwnWrite(journal_, listed, false);
      emptyChange_.reset();
      return;
    }
    // If Carbon is busy the tick gives up rather than block. Nothing is accounted yet, and
    // mustCompare_ sends the next tick back to this change.
    if (watched_ && !carbon_.holdWithin(5, [&] { watched_->synchronize(); })) {
      held.release();
      mustCompare_ = true;
      return;
    }
    // The listed types belong to `listed` only if the count still stands; otherwise the plan would
    // be for other content.
    if (const auto moved = general_.changeCount(); moved != listed) {
      held.release();
      journal_.record("copy.overrun",
                      {{"change", listed}, {"after", moved}, {"readUs", 0}, {"kept", false}});
      continue;
    }
    {
      std::unique_lock guard(lock_);
      // A repeated try at the same change keeps its first start time, so the time shown is that of
      // the whole reading and not of the last attempt.
      if (!shared_.reading || shared_.reading->count != listed) {
        shared_.reading = Reading_{listed, attemptStart};
      }
      lock_.broadcast();
    }
    std::vector<core::ingest::TypeRead> reads;
    if (const auto* read = std::get_if<core::ingest::capture_plan::Read>(&chosen)) {
      reads = read->reads;
    }
    // Released while the contents are fetched, which can take long if the owner is slow to provide
    // them. The main thread can hold the pasteboard meanwhile, so everything learned so far is
    // checked again below.
    held.release();

    bool excluded = false;
    std::optional<ClipboardReading::Front> front;
    {
      std::unique_lock guard(lock_);
      front = shared_.front;
      excluded = front && std::find(shared_.excluded.begin(), shared_.excluded.end(),
                                    front->bundleID) != shared_.excluded.end();
    }
    ClipboardReading::Provided snapshot;
    if (watched_ && !reads.empty()) {
      snapshot = carbon_.hold([&] { return ClipboardReading::provide(reads, watched_.get()); });
    }

    held = access_.holdWithoutLimit();
    // Asked a second time because our window may have taken the keyboard while the lock was free.
    if (access_.ownKeyboard()) {
      held.release();
      askTheMainThreadToRead();
      return;
    }
    int64_t present = general_.changeCount();
    Representations reps;
    if (present == listed) {
      // A complete snapshot is this very copy: each type is read once.
      reps = snapshot.complete ? ClipboardReading::withLegacyFileAddresses(general_, snapshot.reps)
                               : ClipboardReading::captureRepresentations(general_, false);
      // Reading takes time as well, so the count is taken once more; only if it still equals
      // `listed` are these contents surely from one copy.
      present = general_.changeCount();
    }
    const double readEnd = now();
    const auto readUs = static_cast<int64_t>((readEnd - attemptStart) * 1'000'000);

    bool kept = false;
    // The change stays unaccounted while it is retried. First seen empty at 20.0, it is left by
    // ticks that start before 21.0; a tick from 21.0 on puts it in line as an empty copy.
    if (present == listed && reps.empty()) {
      if (emptyChange_ != listed) {
        emptyChange_ = listed;
        emptySince_ = start;
      }
      // An empty read is tried again for a second before it counts.
      if (start < emptySince_ + 1.0) return;
    } else if (present != listed) {
      // The clipboard has moved on. A partial snapshot cannot be completed any more and is
      // dropped, but a complete one is still the whole of copy `listed`, so it is delivered and
      // the loop goes on to the newer change.
      if (!snapshot.complete) {
        {
          std::unique_lock guard(lock_);
          shared_.reading.reset();
          lock_.broadcast();
        }
        held.release();
        journal_.record("copy.overrun",
                        {{"change", listed}, {"after", present}, {"readUs", readUs}, {"kept", false}});
        if (watched_) watched_->synchronize();
        continue;
      }
      reps = std::move(snapshot.reps);
      kept = true;
    }

    Lateness lateness;
    if (!firstLook) lateness.sincePollMs = static_cast<int64_t>(sinceLook * 1000);
    lateness.readUs = readUs;
    // A press counts as the cause only if this tick began within a second of it. With a press at
    // 5.0, a tick at 5.25 and the read done at 5.5, sinceKeyMs is 500. It is then cleared so the
    // next copy is not measured from it.
    if (keyAt_ && start <= *keyAt_ + 1.0) {
      lateness.sinceKeyMs = static_cast<int64_t>((readEnd - *keyAt_) * 1000);
    }
    lateness.readAt = readEnd;
    keyAt_.reset();
    auto source = ClipboardReading::source(front, reps);
    std::vector<core::SharedBytes> addresses;
    for (const auto& rep : reps) {
      if (rep.type_identifier == core::kFileUrl) addresses.push_back(rep.bytes);
    }
    const Representations read = reps;  // the buffers shared, for the check below
    {
      // Accounting and queueing share one locked section, so nobody can see the change as dealt
      // with before its reading is in line.
      std::unique_lock guard(lock_);
      shared_.accounted = std::max(shared_.accounted, listed);
      shared_.dropReadingUpTo(shared_.accounted);
      shared_.lastCopyRead = listed;
      shared_.line.push_back(
          {listed, std::move(reps), excluded, std::move(source), lateness, shared_.run, nullptr});
      lock_.broadcast();
    }
    held.release();
    emptyChange_.reset();
    // The byte work of a copy, however large, is done here, outside the
    // pasteboard lock, before the main thread is asked to take the copy.
    attachCheck(listed, checked(read));
    if (kept) {
      onMain([](ClipboardMonitor& self) { self.handOver(); });
      journal_.record("copy.overrun",
                      {{"change", listed}, {"after", present}, {"readUs", readUs}, {"kept", true}});
      if (watched_) watched_->synchronize();
      continue;
    }
    // The file check waits on this queue; the hand-over is asked for after it,
    // so no main-thread work is due while this queue waits.
    noteFiles(addresses, listed);
    onMain([](ClipboardMonitor& self) { self.handOver(); });
    return;
  }
  // Three passes were overtaken. synchronize() may have reported the latest change already, so the
  // next tick is made to compare counts itself.
  mustCompare_ = true;
}

// Runs on the watch queue and may take up to the file budget. The journal gets numbers per answer,
// not the addresses. onProtectedFiles is queued ahead of the hand-over this tick asks for, so it
// can arrive before onCopy for the same change.
void ClipboardMonitor::noteFiles(const std::vector<core::SharedBytes>& addresses, int64_t change) {
  if (addresses.empty()) return;
  const auto answers = files_.reach(addresses, FileValidation::budgetSeconds);
  auto count = [&](kit::FileReach kind) {
    return static_cast<int64_t>(std::count(answers.begin(), answers.end(), kind));
  };
  journal_.record("copy.file", {{"change", change},
                                {"files", static_cast<int64_t>(addresses.size())},
                                {"reachable", count(kit::FileReach::reachable)},
                                {"protected", count(kit::FileReach::protected_)},
                                {"gone", count(kit::FileReach::gone)},
                                {"unknown", count(kit::FileReach::unknown)}});
  if (count(kit::FileReach::protected_) > 0) {
    onMain([change](ClipboardMonitor& self) {
      self.connections().onProtectedFiles(change);
    });
  }
}

// Keeps at most one request waiting, however many ticks ask. The flag is cleared before the read
// begins, so a change that comes during the read can ask again.
void ClipboardMonitor::askTheMainThreadToRead() {
  bool wasAsked = false;
  {
    std::unique_lock guard(lock_);
    wasAsked = std::exchange(shared_.mainReadAsked, true);
    lock_.broadcast();
  }
  if (wasAsked) return;
  onMain([](ClipboardMonitor& self) {
    bool running = false;
    {
      std::unique_lock guard(self.lock_);
      self.shared_.mainReadAsked = false;
      running = self.shared_.running;
    }
    if (!running) return;
    const auto read = self.readUnread(60);
    self.handOver();
    // The read could not be made, or came back empty and is to be retried. Without a forced
    // compare, later ticks could see no new change and never ask again.
    if (!read.free || self.emptyCaptureChangeCount_) {
      self.onWatchQueue([](ClipboardMonitor& watch) { watch.mustCompare_ = true; });
    }
  });
}

int64_t ClipboardMonitor::patienceLeft(int64_t patienceMs) const {
  return access_.budget().cappedWaitMs(patienceMs);
}

// The main thread's own read, waiting for the pasteboard within patienceMs. `free` is false only
// when it could not be held; no contents with `free` true means nothing new, our own write or an
// empty read. What it reads is also put in line, so callers follow it with handOver().
ClipboardMonitor::ReadUnread ClipboardMonitor::readUnread(int64_t patienceMs) {
  TAVILUNE_CHECK_MAIN_THREAD();
  auto held = access_.hold(patienceMs);
  if (!held) return {std::nullopt, false};
  const int64_t change = general_.changeCount();
  int64_t known = 0;
  {
    std::unique_lock guard(lock_);
    known = shared_.known(change);
    lock_.broadcast();
  }
  if (change == known) return {std::nullopt, true};
  if (ClipboardReading::carriesOwnWriteMarker(general_)) {
    {
      std::unique_lock guard(lock_);
      shared_.accounted = std::max(shared_.accounted, change);
      shared_.dropReadingUpTo(shared_.accounted);
      lock_.broadcast();
    }
    ClipboardReading::journalOwnWrite(journal_, change, true);
    return {std::nullopt, true};
  }
  auto reps = ClipboardReading::captureRepresentations(general_, false);
  // The first ten empty reads of a change leave it unaccounted for another try; the eleventh goes
  // on and queues it empty. An empty read of a different change starts the number afresh.
  if (reps.empty()) {
    if (emptyCaptureChangeCount_ != change) {
      emptyCaptureChangeCount_ = change;
      emptyCaptureRetries_ = 0;
    }
    if (++emptyCaptureRetries_ <= 10) return {std::nullopt, true};
  }
  emptyCaptureChangeCount_.reset();
  bool excluded = false;
  {
    std::unique_lock guard(lock_);
    excluded = ClipboardReading::isFromExcludedApplication(workspace_, shared_.excluded);
  }
  auto source = ClipboardReading::source(ClipboardReading::frontmostApplication(workspace_), reps);
  {
    std::unique_lock guard(lock_);
    shared_.accounted = std::max(shared_.accounted, change);
    shared_.dropReadingUpTo(shared_.accounted);
    shared_.lastCopyRead = change;
    // With no run, the reading is delivered even if stop() comes first. With no lateness,
    // deliver() journals it as read on the main thread. The contents are copied here because they
    // are also returned.
    shared_.line.push_back(
        {change, reps, excluded, std::move(source), std::nullopt, std::nullopt, nullptr});
    lock_.broadcast();
  }
  held.release();
  if (reps.empty()) return {std::nullopt, true};
  return {std::move(reps), true};
}

// Empties the line, oldest first, taking one reading at a time. lock_ is free during deliver(), so
// onCopy can call methods such as accountOwnWrite() that take it.
void ClipboardMonitor::handOver() {
  TAVILUNE_CHECK_MAIN_THREAD();
  while (true) {
    std::optional<Reading> next;
    bool wanted = false;
    {
      std::unique_lock guard(lock_);
      if (shared_.line.empty()) return;
      next = std::move(shared_.line.front());
      shared_.line.erase(shared_.line.begin());
      // A reading a tick made in run 4 is dropped after a stop and a new start, when the run is 5.
      wanted = !next->run || (shared_.running && *next->run == shared_.run);
    }
    if (wanted) deliver(*next);
  }
}

// The main thread may have taken the reading out of the line already. Then nothing matches here,
// and deliver() makes the check itself.
void ClipboardMonitor::attachCheck(int64_t count, std::shared_ptr<const core::CheckedCopy> check) {
  std::unique_lock guard(lock_);
  for (Reading& waiting : shared_.line) {
    if (waiting.count == count && !waiting.checked) waiting.checked = check;
  }
}

std::shared_ptr<const core::CheckedCopy> ClipboardMonitor::checked(const Representations& reps) {
  return std::make_shared<const core::CheckedCopy>(core::TaviluneEngine::check_copy(reps));
}

// Journals the reading, then passes it to onCopy on the main thread. lateMs runs from the end of
// the read to now, so it shows how long the copy waited in line.
void ClipboardMonitor::deliver(Reading& reading) {
  std::string types;
  for (const auto& rep : reading.reps) {
    if (!types.empty()) types += ' ';
    types += rep.type_identifier;
  }
  const auto& late = reading.lateness;
  std::string lateMs = "-";
  if (late && late->readAt) lateMs = std::to_string(static_cast<int64_t>((now() - *late->readAt) * 1000));
  journal_.record("copy.observed",
                  {{"change", reading.count},
                   {"own", false},
                   {"reps", static_cast<int64_t>(reading.reps.size())},
                   {"bytes", totalBytes(reading.reps)},
                   {"excluded", reading.excluded},
                   {"types", types},
                   {"page", reading.source && reading.source->page.has_value()},
                   {"sync", !late.has_value()},
                   {"sincePollMs", late ? dashOr(late->sincePollMs) : "-"},
                   {"readUs", late ? dashOr(late->readUs) : "-"},
                   {"sinceKeyMs", late ? dashOr(late->sinceKeyMs) : "-"},
                   {"lateMs", lateMs}});
  // Set only for the length of the onCopy call, so code reached from it can tell which change is
  // being delivered.
  changeBeingHandedOver_ = reading.count;
  if (!reading.checked) reading.checked = checked(reading.reps);
  connections().onCopy(reading);
  changeBeingHandedOver_.reset();
}

}  // namespace tavilune::app
