// The probe's answers from the platform.
#include "app/Features/system_probe.h"

#include "kit/Environment/secure_input.h"

namespace tavilune::app {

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
        return front ? front->bundleID : std::nullopt;
      },
      .focusedRole = [&focused] { return focused.roleInTheApplicationInFront(); },
      .pasteAccess =
          [&system, underPasteboardLock] {
            const auto version = system.operatingSystemVersion();
            return kit::readPasteAccess(version.major, version.minor, [&] {
              auto behaviour = [&system] { return system.pasteboardAccessBehaviour(); };
              return underPasteboardLock ? underPasteboardLock(behaviour) : behaviour();
            });
          },
      .macOSMajor = [&system] { return system.operatingSystemVersion().major; },
      .secureInputHolder = [&system,
                            &workspace] { return kit::SecureInput::holder(system, workspace); },
  };
}

}  // namespace tavilune::app
