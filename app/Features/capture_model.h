// What the application shell uses of capture.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/Services/PictureReader/screen_access.h"
#include "platform/published.h"

namespace tavilune::app {

class DestinationModel;
class FlowModel;
class PilePresenter;

class CaptureModel {
 public:
  enum class Phase : uint8_t { idle, picking, reading, asking, result };
  // Set once the system has asked the person for Screen Recording.
  static constexpr std::string_view screenAskedKey = "tavilune.capture.screenAsked.v1";

  // What the composition root connects once, all of it required.
  struct Connections {
    // Shows where the person grants the permissions capture needs.
    std::function<void()> openPermissions;
  };

  virtual ~CaptureModel() = default;

  virtual void connect(Connections connections) = 0;
  virtual void attach(FlowModel& flow, PilePresenter& notif, DestinationModel& destinations) = 0;
  // The Capture command.
  virtual void handleCommand() = 0;
  // Ends a running capture for a reason; nothing without one.
  virtual void leave(const std::string& reason) = 0;
  // Leaves with "permission" while active without Accessibility.
  virtual void permissionsLost() = 0;
  // The screen-picture reader's access to the screen.
  virtual const ScreenAccess& screenAccess() const = 0;
  // Whether the system already asked the person for Screen Recording.
  virtual bool wasAsked() const = 0;
  // Allowed: true; refused once asked: false; never asked: none.
  std::optional<bool> screenRecording() const { return screenRecordingAnswer(screenAccess().isAllowed(), wasAsked()); }

  platform::Published<Phase> phase{Phase::idle};
};

}  // namespace tavilune::app
