// What the first-launch guide asks of its model: one intent per control. The
// model decides which state each leads to.
#pragma once

#include <string>
#include <variant>

#include "paper/Model/first_launch_state.h"

namespace tavilune::paper {

namespace FirstLaunchIntents {
struct OpenSystemSettings {
  PermissionKind kind;
  friend bool operator==(const OpenSystemSettings&, const OpenSystemSettings&) = default;
};
// Carries the wanted value rather than a toggle, so sending the same intent twice leaves the Flow
// as the first one set it.
struct SetFlow {
  bool on;
  friend bool operator==(const SetFlow&, const SetFlow&) = default;
};
// The person copied sample line `line` (an index into `TryItState::lines`).
struct CopiedLine {
  // Nothing here checks the range; with two entries in `TryItState::lines`, the valid values are 0
  // and 1.
  int line;
  friend bool operator==(const CopiedLine&, const CopiedLine&) = default;
};
struct SetTryItName {
  std::string text;
  friend bool operator==(const SetTryItName&, const SetTryItName&) = default;
};
// Has the same payload as `SetTryItName` but is its own type, so the variant keeps the two apart:
// name "a" and email "a" compare unequal.
struct SetTryItEmail {
  std::string text;
  friend bool operator==(const SetTryItEmail&, const SetTryItEmail&) = default;
};
struct SetMenuBarItem {
  MenuBarItemVisibility visibility;
  friend bool operator==(const SetMenuBarItem&, const SetMenuBarItem&) = default;
};
struct SetOpenAtLogin {
  bool on;
  friend bool operator==(const SetOpenAtLogin&, const SetOpenAtLogin&) = default;
};
// Defines an intent without payload. Two values of one such type are equal, so inside the variant
// only the alternative decides: `Back` equals `Back` but not `Done`. The invocation supplies the
// closing semicolon. A new intent must also be added to the variant below, or it cannot be sent.
#define TAVILUNE_FIRST_LAUNCH_BARE_INTENT(Name) \
  struct Name {                                 \
    friend bool operator==(Name, Name) = default; \
  }
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(LetMacOSAsk);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(ContinueWithoutCommandV);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(Back);
// In the in-memory model this, `LetMacOSAsk` and `ContinueAfterPermissions` lead to the same step;
// as separate types they still show in its log which one was sent.
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(ContinueInLimitedMode);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(ContinueAfterPermissions);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(SkipTryIt);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(ContinueAfterTryIt);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(Done);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(OpenHealthCheck);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(OpenScreenRecordingSettings);
TAVILUNE_FIRST_LAUNCH_BARE_INTENT(CloseReopened);
#undef TAVILUNE_FIRST_LAUNCH_BARE_INTENT
}  // namespace FirstLaunchIntents

using FirstLaunchIntent = std::variant<
    FirstLaunchIntents::OpenSystemSettings, FirstLaunchIntents::SetFlow,
    FirstLaunchIntents::CopiedLine, FirstLaunchIntents::SetTryItName,
    FirstLaunchIntents::SetTryItEmail, FirstLaunchIntents::SetMenuBarItem,
    FirstLaunchIntents::SetOpenAtLogin, FirstLaunchIntents::LetMacOSAsk,
    FirstLaunchIntents::ContinueWithoutCommandV, FirstLaunchIntents::Back,
    FirstLaunchIntents::ContinueInLimitedMode, FirstLaunchIntents::ContinueAfterPermissions,
    FirstLaunchIntents::SkipTryIt, FirstLaunchIntents::ContinueAfterTryIt,
    FirstLaunchIntents::Done, FirstLaunchIntents::OpenHealthCheck,
    FirstLaunchIntents::OpenScreenRecordingSettings, FirstLaunchIntents::CloseReopened>;

}  // namespace tavilune::paper
