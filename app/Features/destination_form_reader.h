// Destination Mode's reading of the front window's form: the first walk,
// asking the application to publish its fields when none shows and reading
// again until they do, and putting back what was asked. The one writer of the
// session's `isAsking`, `asked` and `all`. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/Features/destination_mode_types.h"
#include "kit/Destination/form_reading.h"
#include "kit/Diagnostics/journal.h"
#include "platform/task.h"

namespace tavilune::app {

class DestinationFormReader {
 public:
  // Reading after an ask: the pause between two reads and the most reads.
  static constexpr int readEveryMs = 400;
  static constexpr int mostReads = 16;
  // Reads after a manual ask before the application is asked once more.
  static constexpr int readsBeforeAskingAgain = 4;

  // What of Destination Mode the reading reads and writes.
  struct Services {
    // The model's open form: none between sessions.
    std::optional<DestinationModeSession>& session;
    kit::FormReading& reader;
    kit::Journal& journal;
    // The model's tasks: they end with it, before the reader they use.
    platform::TaskScope& tasks;
  };
  // What of the model's core the reading needs; every member required.
  struct Hooks {
    // Whether a read started for pick `generation` may go on after a wait.
    std::function<bool(int generation)> stillPicking;
    // The form is being read: from the first walk on, and while the
    // application, once asked, is awaited.
    std::function<void()> reading;
    // The session holds the fields read, after `reads` reads.
    std::function<void(kit::FormAsk asked, int reads)> found;
    std::function<void(const kit::FormWindow& window)> cannotSee;
    // The fields were read again.
    std::function<void()> readAgain;
  };

  DestinationFormReader(Services services, Hooks hooks);
  DestinationFormReader(const DestinationFormReader&) = delete;
  DestinationFormReader& operator=(const DestinationFormReader&) = delete;

  // The walk answers through a task: until it does, the session counts as
  // being asked, so neither the rectangle nor another line comes up.
  void read(const kit::FormWindow& window, int generation);
  // Fields read again after the window stood still; an answer from an older
  // pick, or after picking ended, is dropped.
  void readAllAgain(const kit::FormWindow& window, int generation);
  void journalRead(int fields, kit::FormAsk asked, int reads);
  void putBackWhatWasAsked();

 private:
  platform::Task<void> readFirst(kit::FormWindow window, int generation);
  platform::Task<void> readAfterAsking(kit::FormWindow window, kit::FormAsk asked, int generation);
  platform::Task<void> readingAgain(kit::FormWindow window, int generation);
  void took(std::vector<kit::FormField> fields);

  Services services_;
  Hooks hooks_;
};

}  // namespace tavilune::app
