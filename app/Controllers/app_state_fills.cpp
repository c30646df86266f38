// The pieces that fill another application's form field by field.
#include "app/Controllers/app_state.h"

#include <algorithm>
#include <chrono>

#include "app/Services/destination_keys.h"
#include "app/Services/key_tags.h"

namespace tavilune::app {

// The paste key's code is asked for through a callback, because the chords change with the
// settings and the keyboard layout while the watch lives on.
std::unique_ptr<PersonWatch> AppState::makePersonWatch() {
  platform::Executor& executor = platform_.executor;
  return std::make_unique<PersonWatch>(PersonWatch::Needs{
      .monitors = platform_.eventMonitors,
      .keys = platform_.keys,
      .clock = executor.clock(),
      .main = executor.main(),
      .pasteKeyCode = [this] { return shortcutManager->chords()->nativePasteKeyCode; },
      .ownTag = KeyTags::ownEvent});
}

// Goes from the bottom up: the reader and the person watch first, then the field executor over
// them, then the coordinator over all three. The delivery and the store are dereferenced here, so
// they must already exist.
void AppState::makeFills() {
  platform::Executor& executor = platform_.executor;
  formReader = std::make_unique<LiveFormReader>(LiveFormReader::Needs{
      .accessibility = platform_.accessibility,
      .workspace = platform_.workspace,
      .clock = executor.clock(),
      .executor = executor,
      .keyBudget = keyBudget_});
  personWatch = makePersonWatch();
  fieldExecutor = std::make_unique<DestinationExecutor>(DestinationExecutor::Needs{
      .reader = *formReader,
      .delivery = *delivery,
      .store = *store,
      .person = *personWatch,
      .sleep = [](int ms) -> platform::Task<> {
        // A negative wait counts as none: -5 becomes 0 ms.
        co_await platform::sleep(std::chrono::milliseconds(std::max(ms, 0)));
      },
      .deleteKey =
          [this] {
            return DestinationKeys::postDelete(platform_.keys, platform_.journal, platform_.executor.main());
          },
      .timing = fieldTiming});
  // `canFill` keeps one probe, made now, but asks it at each call, so a permission granted later
  // is seen without building the coordinator again.
  fills = std::make_unique<DestinationModeCoordinator>(DestinationModeCoordinator::Needs{
      .reader = *formReader,
      .executor = *fieldExecutor,
      .person = *personWatch,
      .canFill = [probe = probe()] { return probe.isAccessibilityGranted(); },
      .journal = platform_.journal,
      .queues = executor});
}

}  // namespace tavilune::app
