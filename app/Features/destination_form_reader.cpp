/*
 * Reads the fields of another application's window into the shared session. When the first read
 * finds none, it asks the application for them and reads again at intervals until some appear or
 * the reads run out. The work runs in spawned coroutines, and the session may end or be replaced
 * while they wait, so after each wait they check the generation before touching it. The outcome
 * reaches the owner through the hooks, and what was asked of the application stays noted in the
 * session until it is put back.
 */
#include "app/Features/destination_form_reader.h"

#include <chrono>
#include <utility>

namespace tavilune::app {

DestinationFormReader::DestinationFormReader(Services services, Hooks hooks)
    : services_(services), hooks_(std::move(hooks)) {}

// The session must already exist, as it is dereferenced without a test.
void DestinationFormReader::read(const kit::FormWindow& window, int generation) {
  services_.session->isAsking = true;
  // A slow application takes seconds to walk: the bar says so meanwhile.
  hooks_.reading();
  services_.tasks.spawn(readFirst(window, generation));
}

// The window is taken by value because the coroutine outlives the call that spawned it.
platform::Task<void> DestinationFormReader::readFirst(kit::FormWindow window, int generation) {
  platform::Task<std::optional<std::vector<kit::FormField>>> reading =
      services_.reader.fields(window);
  std::optional<std::vector<kit::FormField>> fields = co_await std::move(reading);
  if (!hooks_.stillPicking(generation)) co_return;
  services_.session->isAsking = false;
  if (fields && !fields->empty()) {
    took(std::move(*fields));
    hooks_.found(kit::FormAsk::none, 1);
    co_return;
  }
  // A failed read and an empty one are treated alike: both lead to asking.
  const kit::FormAsk asked = services_.reader.askForFields(window, kit::FormAsk::none);
  if (asked == kit::FormAsk::none) {
    journalRead(0, kit::FormAsk::none, 1);
    hooks_.cannotSee(window);
    co_return;
  }
  services_.session->isAsking = true;
  services_.session->asked = asked;
  hooks_.reading();
  platform::Task<void> readingAgain = readAfterAsking(std::move(window), asked, generation);
  co_await std::move(readingAgain);
}

platform::Task<void> DestinationFormReader::readAfterAsking(kit::FormWindow window, kit::FormAsk asked,
                                                            int generation) {
  // Starts at one because readFirst has already read once.
  int reads = 1;
  kit::FormAsk current = asked;
  bool askedAgain = false;
  while (true) {
    if (!co_await platform::sleep(std::chrono::milliseconds(readEveryMs))) co_return;
    if (!hooks_.stillPicking(generation)) co_return;
    ++reads;
    platform::Task<std::optional<std::vector<kit::FormField>>> reading =
        services_.reader.fields(window);
    std::optional<std::vector<kit::FormField>> fields = co_await std::move(reading);
    if (!hooks_.stillPicking(generation)) co_return;
    if (fields && !fields->empty()) {
      took(std::move(*fields));
      hooks_.found(current, reads);
      co_return;
    }
    const int before = reads - 1;
    if (current == kit::FormAsk::manual && !askedAgain) {
      // Counts the first read too: if the constant were 4, reads 2 and 3 would go round again and
      // read 4 would ask.
      if (before < readsBeforeAskingAgain - 1) continue;
      const kit::FormAsk again = services_.reader.askForFields(window, kit::FormAsk::manual);
      if (again != kit::FormAsk::none) {
        services_.session->asked = again;
        current = again;
      }
      // Set whatever the answer was, so the second request is made at most once.
      askedAgain = true;
      continue;
    }
    if (before < mostReads - 1) continue;
    break;
  }
  services_.session->isAsking = false;
  journalRead(0, current, reads);
  hooks_.cannotSee(window);
}

void DestinationFormReader::took(std::vector<kit::FormField> fields) {
  services_.session->all = std::move(fields);
  services_.session->isAsking = false;
}

void DestinationFormReader::journalRead(int fields, kit::FormAsk asked, int reads) {
  const kit::FormReadStats stats = services_.reader.lastRead();
  services_.journal.record("dest.read", {{"elements", stats.elements},
                                         {"fields", fields},
                                         {"ms", stats.milliseconds},
                                         {"asked", kit::formAskNames.name(asked)},
                                         {"reads", reads}});
}

// The session's note is cleared before the reader is called, so a second call does nothing.
void DestinationFormReader::putBackWhatWasAsked() {
  std::optional<DestinationModeSession>& session = services_.session;
  if (!session || session->asked == kit::FormAsk::none) return;
  const kit::FormAsk was = session->asked;
  session->asked = kit::FormAsk::none;
  services_.reader.putBackWhatWasAsked();
  services_.journal.record("dest.putBack", {{"asked", was == kit::FormAsk::manual ? "manual" : "enhanced"}});
}

void DestinationFormReader::readAllAgain(const kit::FormWindow& window, int generation) {
  services_.tasks.spawn(readingAgain(window, generation));
}

platform::Task<void> DestinationFormReader::readingAgain(kit::FormWindow window, int generation) {
  platform::Task<std::optional<std::vector<kit::FormField>>> reading =
      services_.reader.fields(std::move(window));
  std::optional<std::vector<kit::FormField>> fields = co_await std::move(reading);
  // A failed read keeps the fields already held, while an empty list replaces them.
  if (!hooks_.stillPicking(generation) || !fields) co_return;
  services_.session->all = std::move(*fields);
  hooks_.readAgain();
}

}  // namespace tavilune::app
