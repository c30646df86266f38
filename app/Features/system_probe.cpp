// The probe's answers from the platform.
#include "app/Features/system_probe.h"

#include <memory>

#include "kit/Environment/secure_input.h"

namespace tavilune::app {

// The answers hold references, so the system, the workspace and the focused element must outlive
// the probe and its copies. The lock is copied in and may be empty. Nothing is read here; each
// answer is fetched when asked.
SystemProbe SystemProbe::live(const platform::System& system, const platform::Workspace& workspace,
                              const FocusedElement& focused,
                              UnderPasteboardLock underPasteboardLock) {
  return {
      .isAccessibilityGranted = [&system] { return system.isAccessibilityTrusted(); },
      .isInputMonitoringGranted = [&system] { return system.preflightListenEventAccess(); },
      .frontmostApplication = [&workspace] { return workspace.frontmostApplication(); },
      .ownsTheKeyboard = [&workspace] { return workspace.ownWindowIsKey(); },
      .frontBundleID = [&workspace]() -> std::optional<std::string> {
        auto front = workspace.frontmostApplication();
        // None can mean two things: no application is in front, or the one in front has no bundle
        // ID.
        return front ? front->bundleID : std::nullopt;
      },
      .focusedRole = [&focused] { return focused.roleInTheApplicationInFront(); },
      .pasteAccess =
          [&system, underPasteboardLock, last = std::make_shared<kit::PasteAccessReading>()] {
            const auto version = system.operatingSystemVersion();
            bool busy = false;
            auto reading = kit::readPasteAccess(version.major, version.minor, [&]() -> int64_t {
              auto behaviour = [&system] { return system.pasteboardAccessBehaviour(); };
              // With no lock given, the behaviour is read directly.
              if (!underPasteboardLock) return behaviour();
              auto read = underPasteboardLock(behaviour);
              // The 0 returned for a busy lock is a mere filler, so the flag marks the reading
              // made from it to be dropped.
              busy = !read;
              return read.value_or(0);
            });
            // This comes before the store, or the filler would replace the last good reading.
            // Copies of the probe share that reading.
            if (busy) return *last;
            *last = reading;
            return reading;
          },
      .macOSMajor = [&system] { return system.operatingSystemVersion().major; },
      .secureInputHolder = [&system,
                            &workspace] { return kit::SecureInput::holder(system, workspace); },
  };
}

}  // namespace tavilune::app
