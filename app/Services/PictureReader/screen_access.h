// Whether the screen-picture reader may read the screen, and asking for it:
// by default the system's Screen Recording answer, read without asking, and
// its request, which lets the system show its prompt. Either can be put in
// place at construction.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/system.h"

namespace tavilune::app {

class ScreenAccess {
 public:
  explicit ScreenAccess(platform::System& system)
      : isAllowed_([&system] { return system.preflightScreenCaptureAccess(); }),
        ask_([&system] { system.requestScreenCaptureAccess(); }) {}
  ScreenAccess(std::function<bool()> isAllowed, std::function<void()> ask)
      : isAllowed_(std::move(isAllowed)), ask_(std::move(ask)) {}

  bool isAllowed() const { return isAllowed_(); }
  // The answer is not waited for: the person gives it in the system's prompt.
  void ask() const { ask_(); }

 private:
  std::function<bool()> isAllowed_;
  std::function<void()> ask_;
};

// What the checks say of Screen Recording: allowed, refused once the system
// asked, or none while it never asked.
inline std::optional<bool> screenRecordingAnswer(bool allowed, bool wasAsked) {
  if (allowed) return true;
  if (wasAsked) return false;
  return std::nullopt;
}

}  // namespace tavilune::app
