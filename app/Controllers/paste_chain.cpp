/*
 * Builds the paste objects in the order they depend on one another. The delivery comes last
 * because it is handed the transactor, writer and keystroke by dereference. The two hooks part
 * ways here: the settle time goes to the transactor, the tap's modifiers to the keystroke.
 */
#include "app/Controllers/paste_chain.h"

#include <algorithm>
#include <chrono>

namespace tavilune::app {

PasteChain::PasteChain(Needs needs, Hooks hooks) {
  AppPlatform& platform = needs.platform;
  SharedServices& shared = needs.shared;
  // The sleep closure below captures this reference, which binds to the platform's own executor
  // and not to a local object, so the platform must outlive the transactor.
  platform::Executor& executor = platform.executor;
  transactor_ = std::make_unique<kit::PasteTransactor>(kit::PasteTransactor::Needs{
      .settle = shared.settle(),
      .settleMs = std::move(hooks.settleMs),
      .journal = platform.journal,
      .sleep = [&executor](int64_t ms, std::function<void()> resume) {
        // Waiting does not block the main thread: the rest of the transaction is posted to run
        // there later. A negative wait such as -5 becomes 0.
        executor.main().postAfter(std::chrono::milliseconds(std::max<int64_t>(ms, 0)),
                                  std::move(resume));
      }});
  writer_ = std::make_unique<PasteboardWriter>(PasteboardWriter::Needs{
      .pasteboard = shared.pasteboard(),
      .access = shared.pasteboardAccess(),
      .carbon = shared.carbon(),
      .files = shared.fileValidation(),
      .journal = platform.journal,
      .clock = executor.clock(),
      .notifications = platform.localNotifications});
  keystroke_ = std::make_unique<PasteKeystroke>(
      PasteKeystroke::Needs{.keys = platform.keys,
                            .journal = platform.journal,
                            .main = executor.main(),
                            .shortcuts = needs.shortcuts});
  keystroke_->tapSays = std::move(hooks.tapSays);
  delivery_ = std::make_unique<PasteDelivery>(PasteDelivery::Needs{.monitor = needs.monitor,
                                                                   .writer = *writer_,
                                                                   .keystroke = *keystroke_,
                                                                   .access = shared.pasteboardAccess(),
                                                                   .pasteboard = shared.pasteboard(),
                                                                   .transactor = *transactor_});
}

}  // namespace tavilune::app
