// Capture: the person gives the command, draws a rectangle over another
// application's window (or clicks one value, or takes every value) and the
// text under it joins the Flow, one copy a value or a table. The model owns
// one capture from the command to its end: it reads the window, shows the
// overlay and its marks, words each situation on the bar, keeps the result
// a while with its Undo, and when a rectangle holds nothing readable looks
// closer: it waits for an application that publishes its text only when
// asked, or reads a picture of the rectangle, with the Screen Recording
// conversation around it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Features/capture_types.h"
#include "app/Features/system_probe.h"
#include "app/Services/PictureReader/picture_reading.h"
#include "app/Services/PictureReader/screen_access.h"
#include "base/weak_callbacks.h"
#include "core/engine/representation_data.h"
#include "kit/Capture/capture_overlaying.h"
#include "kit/Capture/capture_pick.h"
#include "kit/Capture/capture_reading.h"
#include "kit/Capture/capture_refusal.h"
#include "kit/Capture/capture_say.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/form_notif.h"
#include "kit/Interface/notif_notice.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "platform/task.h"
#include "ui/text.h"

namespace tavilune::app {

class DestinationModel;
class EnvironmentModel;
class FlowModel;
class PasteFlowStore;
class PilePresenter;

class CaptureModel {
 public:
  // The value types live in their own header; these names stay for callers.
  using Phase = CapturePhase;
  using Remembered = CaptureRemembered;
  using Needs = CaptureNeeds;
  using Connections = CaptureConnections;
  using Look = CaptureLook;
  // Set once the system has asked the person for Screen Recording.
  static constexpr std::string_view screenAskedKey = "tavilune.capture.screenAsked.v1";

  static constexpr double watchSeconds = 0.3;
  static constexpr double resultSeconds = 6;
  static constexpr double undoneSeconds = 4;
  // The closer look: readings while an application publishes its text.
  static constexpr int readEveryMs = 400;
  static constexpr int waitReadings = 15;
  // Empty readings after a manual ask before the application is asked once more.
  static constexpr int readingsBeforeAskingAgain = 3;
  static constexpr double explainSeconds = 30;
  static constexpr double noticeSeconds = 12;
  // Stills taken again when the window moved while one was taken.
  static constexpr int stillRetakes = 2;

  explicit CaptureModel(Needs needs);
  CaptureModel(const CaptureModel&) = delete;
  CaptureModel& operator=(const CaptureModel&) = delete;
  ~CaptureModel();

  void connect(Connections connections);
  void attach(FlowModel& flow, PilePresenter& notif, DestinationModel& destinations);
  // The Capture command: starts in idle and result, ends in picking and
  // asking, does nothing while reading.
  void handleCommand();
  // Ends a running capture for a reason; nothing when idle.
  void leave(const std::string& reason);
  // Leaves with "permission" while active without Accessibility.
  void permissionsLost();
  // The answers of the bar's buttons.
  void captureEveryValue();
  void undo();
  void letMacOSAsk();

  // The screen-picture reader's access to the screen.
  const ScreenAccess& screenAccess() const { return picture_->access(); }
  // Whether the system already asked the person for Screen Recording.
  bool wasAsked() const { return remembers_.wasAsked(); }
  // Allowed: true; refused once asked: false; never asked: none.
  std::optional<bool> screenRecording() const { return screenRecordingAnswer(screenAccess().isAllowed(), wasAsked()); }

  // What the capture holds, for the scenarios and the tests.
  Look look() const;
  // The marks drawn now: the values under the drag, numbered from 1.
  std::vector<kit::CaptureMark> marks() const;
  int generation() const { return generation_; }

  platform::Published<Phase> phase{Phase::idle};

 private:
  using Settled = CaptureSettled;
  using Session = CaptureSession;

  // Starting, bar lines and ending.
  void begin();
  platform::Task<void> firstReading(int generation);
  bool esc() const;
  void saying(const kit::CaptureSay& say, std::function<void()> answer);
  // The refusals of the start end nothing: a result on the bar stays.
  void refuseToStart(kit::CaptureRefusal refusal);
  void refuse(kit::CaptureRefusal refusal);
  void render();
  void sayWhereItStands();
  void end(const std::string& reason);
  void endLater(double seconds, const std::string& reason);
  void putBackWhatWasAsked();
  Settled flowNow() const;
  void flowChanged();
  // Whether a task started for `generation` may go on in `phase`.
  bool still(int generation, Phase in) const;

  // Reading, picking and finishing.
  platform::Task<void> read(kit::FormAsk asked, int reads);
  void dragging(ui::Rect rectangle, ui::Point corner);
  void released(const kit::RectangleDrag::Ended& ended);
  void take(ui::Rect rectangle);
  void click(ui::Point at);
  kit::CapturePick::Taken takenBy(const ui::Rect& rectangle) const;
  void journalPick(const kit::CapturePick::Taken& taken, std::string_view by);
  void finish(const std::vector<kit::CapturePiece>& values, int secure, bool fromPicture);

  // The window watch.
  void keepWatch();
  void tick();
  // Takes the window's new frame, moving the held rectangle with it and
  // clipping it to the window; false when nothing of it is left.
  bool follow(const ui::Rect& frame);

  // The closer look.
  void lookCloser(ui::Rect at);
  void waitForText(kit::FormAsk asked);
  platform::Task<void> waiting(kit::FormAsk asked, int generation);
  void readAsPicture();
  platform::Task<void> readingPicture(int generation);
  void explain();
  void sayScreenRecordingIsOff();

  PasteFlowStore& store_;
  EnvironmentModel& environment_;
  SystemProbe probe_;
  std::unique_ptr<kit::CaptureReading> reader_;
  std::unique_ptr<kit::CaptureOverlaying> overlay_;
  std::unique_ptr<PictureReading> picture_;
  Remembered remembers_;
  std::function<bool()> rightToLeft_;
  platform::Executor& executor_;
  kit::Journal& journal_;
  const ui::TextMeasurer& measurer_;
  std::function<int64_t()> maxItems_;
  std::function<void()> afterRemoval_;

  std::optional<Connections> connections_;
  std::function<void(std::optional<kit::FormNotif>)> say_ = [](std::optional<kit::FormNotif>) {};
  std::function<void(const kit::NotifNotice&)> refused_ = [](const kit::NotifNotice&) {};
  std::function<void()> closePile_ = [] {};
  std::function<std::vector<std::string>(const std::vector<std::string>&, const std::optional<core::SourceData>&)>
      add_ = [](const std::vector<std::string>&, const std::optional<core::SourceData>&) {
        return std::vector<std::string>{};
      };
  // Whether the copy left the Flow.
  std::function<bool(const std::string&)> remove_ = [](const std::string&) { return false; };
  std::function<bool()> offerStands_ = [] { return false; };
  std::function<bool()> isBusy_ = [] { return false; };
  std::function<void()> makeRoom_ = [] {};

  std::optional<Session> session_;
  int generation_ = 0;
  platform::Timer watch_;
  platform::Timer ending_;
  platform::Subscription flowWatch_;
  // Reading and picture tasks end with the model, before the readers they use.
  platform::TaskScope tasks_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
