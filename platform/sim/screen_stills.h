// The simulated screen-still service: its displays are the simulated screens
// (turned to top-left frames), its applications the running ones. A still is
// drawn by the composer handed in from above, which knows what the screen
// shows: it looks at the screen where the still is asked (the main thread)
// and hands back a drawing that runs on the service's queue with only what
// it took. Without one a still is plain black. A test makes either call fail or
// take its time, and sees every still asked for.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/screen_stills.h"
#include "platform/screens.h"
#include "platform/workspace.h"

namespace tavilune::platform::sim {

class ScreenStills final : public platform::ScreenStills {
 public:
  // Draws a still off the main thread from what it was given.
  using Drawing = std::function<platform::ScreenStill()>;
  // Takes what the still a request asks of a display shows, where it is asked.
  using Composer = std::function<Drawing(const ShareableDisplay& display, const StillRequest& request)>;
  // Where answers come from, off the main thread.
  static constexpr const char* queueName = "com.tavilune.screen-stills";

  ScreenStills(Executor& executor, const platform::Screens& screens, const platform::Workspace& workspace);

  void shareableContent(ContentAnswer answer) override;
  void still(const StillRequest& request, StillAnswer answer) override;

  void setComposer(Composer composer);
  // An error in place of the answer, with the service's words; none: answered.
  void failContent(std::optional<std::string> error);
  void failStill(std::optional<std::string> error);
  // How long each answer takes on the clock.
  void setDelays(Nanoseconds content, Nanoseconds still);

  std::vector<StillRequest> requests() const;
  int contentRequests() const;

  // The displays as the service lists them: the screens' frames turned
  // round the main display's top edge.
  static std::vector<ShareableDisplay> shareable(const std::vector<Display>& displays);

 private:
  Queue& queue_;
  const platform::Screens& screens_;
  const platform::Workspace& workspace_;
  mutable std::mutex lock_;
  Composer composer_;
  std::optional<std::string> contentError_;
  std::optional<std::string> stillError_;
  Nanoseconds contentDelay_{0};
  Nanoseconds stillDelay_{0};
  std::vector<StillRequest> requests_;
  int contentRequests_ = 0;
};

}  // namespace tavilune::platform::sim
