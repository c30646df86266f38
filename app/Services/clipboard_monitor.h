// The only watcher of the system pasteboard: a poll on its own queue notices
// each change, reads the new copy off the main thread and hands each reading
// to the main thread. It also settles before a paste (a copy just made is read
// first) and reads the clipboard found when the Flow turns on.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Services/clipboard_reading.h"
#include "app/Services/file_validation.h"
#include "core/engine/representation_data.h"
#include "core/item/checked_copy.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/carbon_pasteboard.h"
#include "kit/Paste/pasteboard_access.h"
#include "platform/condition.h"
#include "platform/executor.h"
#include "platform/pasteboard.h"
#include "platform/published.h"
#include "platform/workspace.h"

namespace tavilune::app {

class ClipboardMonitor : public std::enable_shared_from_this<ClipboardMonitor> {
 public:
  using Representations = ClipboardReading::Representations;
  static constexpr std::string_view watchQueueName = "com.tavilune.clipboard-watch";
  static constexpr std::string_view existingQueueName = "com.tavilune.clipboard-existing";
  static constexpr std::string_view ownWriteMarkerType = ClipboardReading::ownWriteMarkerType;

  struct Needs {
    platform::Executor& executor;
    platform::Pasteboard& general;
    kit::CarbonPasteboard& carbon;
    kit::PasteboardAccess& access;
    platform::Workspace& workspace;
    FileValidation& files;
    kit::Journal& journal;
  };
  static std::shared_ptr<ClipboardMonitor> make(Needs needs);
  ~ClipboardMonitor();

  struct Lateness {
    std::optional<int64_t> sincePollMs;
    std::optional<int64_t> readUs;
    std::optional<int64_t> sinceKeyMs;
    std::optional<double> readAt;
  };
  struct Reading {
    int64_t count = 0;
    Representations reps;
    bool excluded = false;
    std::optional<core::SourceData> source;
    std::optional<Lateness> lateness;
    std::optional<int64_t> run;
    // The reading's byte work, done on the watch queue; done on the main
    // thread at the hand-over only for a copy read there.
    std::shared_ptr<const core::CheckedCopy> checked;
  };

  // Where the readings go, connected once by the composition root to the
  // Flow controller's readings, all of it required before the monitor
  // starts; called on the main thread.
  struct Connections {
    // The reading comes checked (`Reading::checked` is set).
    std::function<void(const Reading&)> onCopy;
    std::function<void(const Representations&)> onExisting;
    std::function<void(int64_t change)> onProtectedFiles;
  };

  // Main thread.
  void connect(Connections connections);
  void start();
  void stop();
  // At quit, after stop: waits until the work of its queues in flight has
  // ended (a read the system gives up at quit ends at once), so none of it
  // runs on into what quitting takes down.
  void awaitWorkInFlight();
  void rememberExisting();
  void handOver();
  // True when the clipboard holds no copy left to deal with; false when that
  // cannot be made sure within the patience (and the key budget).
  bool settle(int64_t patienceMs);
  std::optional<int64_t> changeBeingHandedOver() const { return changeBeingHandedOver_; }
  // Milliseconds since the current read began; none when nothing is read.
  std::optional<int64_t> readingForMs();

  // Any thread: a copy key went down.
  void expectCopy();
  void setKeysAnnounceCopies(bool announce);
  void setExcludedApplications(std::vector<std::string> excluded);

  // What the pasteboard writer reads and updates, under the monitor's lock.
  struct Accounts {
    bool running = false;
    int64_t accounted = 0;
    std::optional<int64_t> lastCopyRead;
  };
  Accounts accounts();
  // Our own write at `change`: dealt with, and no copy read at it any more.
  void accountOwnWrite(int64_t change);

  static std::string managerName(const platform::Pasteboard& pasteboard,
                                 const platform::Pasteboard& general);

  // The poll intervals, in nanoseconds.
  static constexpr int64_t quietPollNs = 100'000'000;
  static constexpr int64_t busyPollNs = 20'000'000;
  static constexpr int64_t hurriedPollNs = 4'000'000;
  static constexpr double hurryForSeconds = 0.25;
  // How late a poll may come so the system can coalesce wake-ups: none for
  // the hurried poll, which must see a copy at once.
  static constexpr int64_t leewayNs(int64_t intervalNs) {
    if (intervalNs <= hurriedPollNs) return 0;
    return intervalNs >= quietPollNs ? 5'000'000 : 2'000'000;
  }

  // One tick of the poll (the timer's own work), exposed for measuring it.
  void tick();

 private:
  explicit ClipboardMonitor(Needs needs);
  const Connections& connections() const;

  struct Reading_ {
    int64_t count = 0;
    double since = 0;
  };
  struct Shared {
    int64_t accounted = 0;
    bool running = false;
    std::vector<std::string> excluded;
    std::optional<ClipboardReading::Front> front;
    platform::Timer timer;
    int64_t run = 0;
    std::vector<Reading> line;
    std::optional<Reading_> reading;
    bool mainReadAsked = false;
    bool adoptNext = false;
    std::optional<double> keyPressed;
    std::optional<int64_t> lastCopyRead;
    bool keysAnnounce = true;

    int64_t known(int64_t present);
    void dropReadingUpTo(int64_t count);
  };

  struct ReadUnread {
    std::optional<Representations> reps;
    bool free = false;
  };
  ReadUnread readUnread(int64_t patienceMs);
  void askTheMainThreadToRead();
  void deliver(Reading& reading);
  // The byte work of a reading, for the watch queue; done once.
  static std::shared_ptr<const core::CheckedCopy> checked(const Representations& reps);
  // Gives the reading of `count` still waiting in line its check.
  void attachCheck(int64_t count, std::shared_ptr<const core::CheckedCopy> check);
  void noteFiles(const std::vector<core::SharedBytes>& addresses, int64_t change);
  void schedule(int64_t intervalNs, bool firstNow);
  int64_t normalIntervalNs();
  void accountPresent();
  void readExisting(int64_t existing);
  void finishExisting(int64_t count, int64_t countAfter, Representations reps);
  int64_t patienceLeft(int64_t patienceMs) const;
  double now() const;
  // Queued actions hold the monitor weakly and do nothing once it is gone.
  void onMain(std::function<void(ClipboardMonitor&)> work);
  void onWatchQueue(std::function<void(ClipboardMonitor&)> work);

  platform::Executor& executor_;
  platform::Clock& clock_;
  platform::Pasteboard& general_;
  kit::CarbonPasteboard& carbon_;
  kit::PasteboardAccess& access_;
  platform::Workspace& workspace_;
  FileValidation& files_;
  kit::Journal& journal_;
  std::unique_ptr<kit::CarbonPasteboard::Reference> watched_;

  platform::Condition lock_;
  Shared shared_;

  // Main thread.
  std::optional<Connections> connections_;
  std::optional<int64_t> changeBeingHandedOver_;
  std::optional<int64_t> existingCount_;
  platform::Subscription frontObserver_;
  std::optional<int64_t> emptyCaptureChangeCount_;
  int emptyCaptureRetries_ = 0;
  platform::Queue& watchQueue_;
  platform::Queue& existingQueue_;

  // The run a tick belongs to while the monitor runs (`shared_.run`), -1
  // while it is stopped: written under `lock_` with them, read by each tick
  // without it, beside what the tick reads next.
  std::atomic<int64_t> tickingRun_{-1};
  // Watch queue.
  std::optional<double> lastLook_;
  double hurriedUntil_ = 0;
  bool isHurrying_ = false;
  std::optional<double> keyAt_;
  std::optional<int64_t> emptyChange_;
  double emptySince_ = 0;
  bool mustCompare_ = true;
};

}  // namespace tavilune::app
