/*
 * Constructs the services that the models share and chooses between the real, the test and the
 * unseen-windows variants of the pasteboard, the text measurer and the probe. One key budget is
 * passed to the focused element, the pasteboard lock and the file checks, so they draw on the same
 * allowance. Members are initialised in the order the header declares them, which must keep the
 * budget ahead of those three.
 */
#include "app/Controllers/shared_services.h"

namespace tavilune::app {

SharedServices::SharedServices(AppPlatform& platform, const AppReplacements& replacements,
                               base::WeakCallbacks& callbacks)
    : platform_(platform),
      replacements_(replacements),
      callbacks_(callbacks),
      translator_(platform_.keyboardLayout),
      permissions_(platform_.workspace),
      keyBudget_(platform_.executor.clock(),
                 [&executor = platform_.executor] { return executor.isMainThread(); }),
      focused_(platform_.accessibility, platform_.executor.clock(), platform_.workspace,
               keyBudget_),
      pasteboardAccess_({.clock = platform_.executor.clock(),
                         .workspace = platform_.workspace,
                         .journal = platform_.journal,
                         .budget = keyBudget_,
                         .unseenWindows = platform_.unseenWindows}),
      carbon_(platform_.executor.clock(), platform_.pasteboards),
      fileValidation_({.probe = platform_.fileProbe,
                       .clock = platform_.executor.clock(),
                       .budget = keyBudget_,
                       .postOnProbeQueue =
                           [&executor = platform_.executor](std::function<void()> work) {
                             // Each check names the same serial queue, so probes run one after
                             // another and away from the calling thread.
                             executor.serialQueue("com.tavilune.file-probe").post(std::move(work));
                           }}),
      loginManager_(platform_.loginItem, platform_.errors),
      settle_([clock = &platform_.executor.clock()] { return clock->uptimeNanoseconds(); },
              [clock = &platform_.executor.clock()](uint64_t ns) {
                // A wait on the clock that nothing ends early.
                auto room = std::make_shared<platform::WaitRoom>();
                // The wait is entered with the room's lock held, and the room is made anew for
                // each wait, so no other wait shares it.
                std::unique_lock held(room->lock);
                // The deadline is absolute: at an uptime of 5 s, a wait of 30,000,000 ns ends at
                // 5.03 s.
                clock->waitUntil(room, held, clock->uptime() + platform::Nanoseconds(ns),
                                 [] { return false; });
              }),
      art_(std::make_shared<paper::ArtLibrary>(platform_.artBundle, platform_.imageSource)) {
  // Started first, so the fonts load while the models are made.
  if (!replacements_.barMeasurer && !platform_.unseenWindows) {
    // When this is skipped, textWarmer() stays null for good, and callers have to allow for that.
    textWarmer_ = std::make_unique<TextWarmer>(TextWarmer::Needs{.executor = platform_.executor, .screens = platform_.screens});
  }
}

SystemProbe SharedServices::probe() {
  // The paste-access probe reads under the pasteboard lock, taken within the
  // main thread's limit; busy keeps its last reading.
  auto underPasteboardLock = callbacks_.bind(
      [this](const std::function<int64_t()>& read) -> std::optional<int64_t> {
        // The hold is a local, so it lasts until the read has returned its value.
        auto hold = pasteboardAccess_.hold();
        if (!hold) return std::nullopt;
        return read();
      });
  SystemProbe probe = SystemProbe::live(platform_.system, platform_.workspace, focused_,
                                        std::move(underPasteboardLock));
  // Applied last, so a replacement has the final say over the live probe.
  if (replacements_.probe) replacements_.probe(probe);
  return probe;
}

platform::Pasteboard& SharedServices::pasteboard() {
  if (platform_.unseenWindows) return platform_.pasteboards.unique();
  return platform_.pasteboards.general();
}

const ui::TextMeasurer& SharedServices::measurer() {
  // A replacement wins at every call. Otherwise the measurer is made once and kept, so the
  // returned reference stays good while this object lives.
  if (replacements_.barMeasurer) return *replacements_.barMeasurer;
  if (!measurer_) measurer_ = std::make_unique<ui::PangoTextMeasurer>();
  return *measurer_;
}

}  // namespace tavilune::app
