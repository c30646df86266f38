/*
 * Plays the guide's model in memory: each intent is logged, then dispatched by type to a handler
 * that edits the state, marks the guide finished or does nothing. State edits go through one
 * helper that changes a copy and assigns it back, so observers are told of each edit. Permission
 * reports use the same helper but bypass the log.
 */
#include "paper/Model/in_memory_first_launch_model.h"

#include <algorithm>

#include "base/overloaded.h"

namespace tavilune::paper {
namespace {

namespace I = FirstLaunchIntents;

// How many of the form's fields hold their sample line, compared exactly.
int pastedCount(const TryItState& tryIt) {
  return (tryIt.name == TryItState::lines[0] ? 1 : 0) +
         (tryIt.email == TryItState::lines[1] ? 1 : 0);
}

}  // namespace

// Edits a copy and assigns it once, so a change touching several fields is announced as one. The
// template is defined in this source file, so it can be used only here.
template <class Change>
void InMemoryFirstLaunchModel::write(Change change) {
  FirstLaunchState next = state_.value();
  change(next);
  state_.set(std::move(next));
}

void InMemoryFirstLaunchModel::send(const FirstLaunchIntent& intent) {
  // Logged before dispatch, so an intent that a handler ignores is still recorded.
  sent_.push_back(intent);
  const auto goTo = [this](FirstLaunchStep step) {
    write([step](FirstLaunchState& s) { s.step = step; });
  };
  // Must run after the new text is written, because it counts from the stored state. Recounting
  // both fields, rather than adding one, lets the count fall again when a matching field is
  // edited.
  const auto countPastes = [this] {
    write([](FirstLaunchState& s) { s.tryIt.pasted = pastedCount(s.tryIt); });
  };
  // The visitor needs a handler for each alternative; a new intent without one does not compile.
  std::visit(
      base::overloaded{
          [](const I::OpenSystemSettings&) {},
          [&](const I::SetFlow& i) { write([&](FirstLaunchState& s) { s.tryIt.flowIsOn = i.on; }); },
          [&](const I::CopiedLine&) {
            // With the Flow off a copy does not count, and returning before the write means
            // nothing is announced.
            if (!state_.value().tryIt.flowIsOn) return;
            // Capped at the two copies that `isDone` asks for: a third copy leaves 2 but is still
            // announced.
            write([](FirstLaunchState& s) { s.tryIt.copied = std::min(s.tryIt.copied + 1, 2); });
          },
          [&](const I::SetTryItName& i) {
            write([&](FirstLaunchState& s) { s.tryIt.name = i.text; });
            countPastes();
          },
          [&](const I::SetTryItEmail& i) {
            write([&](FirstLaunchState& s) { s.tryIt.email = i.text; });
            countPastes();
          },
          [&](const I::SetMenuBarItem& i) {
            write([&](FirstLaunchState& s) { s.menuBarItem = i.visibility; });
          },
          [&](const I::SetOpenAtLogin& i) {
            write([&](FirstLaunchState& s) { s.openAtLogin = i.on; });
          },
          [&](I::LetMacOSAsk) { goTo(FirstLaunchStep::tryIt); },
          [&](I::ContinueWithoutCommandV) { goTo(FirstLaunchStep::withoutCommandV); },
          [&](I::Back) { goTo(FirstLaunchStep::permissions); },
          [&](I::ContinueInLimitedMode) { goTo(FirstLaunchStep::tryIt); },
          [&](I::ContinueAfterPermissions) { goTo(FirstLaunchStep::tryIt); },
          [&](I::SkipTryIt) { goTo(FirstLaunchStep::menuBar); },
          [&](I::ContinueAfterTryIt) { goTo(FirstLaunchStep::menuBar); },
          [&](I::Done) { isFinished_ = true; },
          [](I::OpenHealthCheck) {},
          [](I::OpenScreenRecordingSettings) {},
          [&](I::CloseReopened) { isFinished_ = true; },
      },
      intent);
}

void InMemoryFirstLaunchModel::report(PermissionKind kind, PermissionStatus status) {
  write([&](FirstLaunchState& s) {
    switch (kind) {
      case PermissionKind::deviceControl:
        s.deviceControl = status;
        break;
      case PermissionKind::inputMonitoring:
        s.inputMonitoring = status;
        break;
      case PermissionKind::pasteFromOtherApps:
        // Assigning fills an empty optional, so `kinds()` then lists three permissions instead of
        // two.
        s.pasteFromOtherApps = status;
        break;
    }
  });
}

}  // namespace tavilune::paper
