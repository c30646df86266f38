// The watch over the captured window, and the closer look at a rectangle
// that took nothing: waiting for an application that publishes its text
// only when asked, then reading a picture of it, and the conversation about
// Screen Recording around that picture.
#include <chrono>
#include <utility>
#include <variant>

#include "app/Features/capture_model.h"
#include "app/Services/paste_flow_store.h"
#include "kit/Destination/form_metrics.h"
#include "kit/Destination/reading_order.h"
#include "kit/Environment/permission_names.h"

namespace tavilune::app {

// Follows the captured window on a repeating timer and looks closer at a rectangle that gave no
// values. lookCloser first asks the application for its text and `waiting` reads until some
// appears; if it cannot be asked or stays empty, readAsPicture takes over, or opens the talk about
// Screen Recording. The timer may move or end the session while these tasks are suspended, so
// after each wait they test `still` and take the held rectangle from the session again. They
// finish through `finish`, `refuse` or a timed notice.
void CaptureModel::keepWatch() {
  watch_ = executor_.main().startRepeatingTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(watchSeconds)),
      callbacks_.bind([this] { tick(); }));
}

// Needs a session. With a window at x 100 and a rectangle at x 120, moving the window to x 300
// puts the rectangle at 320. If the window shrinks to 60 wide instead, a rectangle 80 wide is cut
// to 40; under one point in either direction it is dropped.
bool CaptureModel::follow(const ui::Rect& frame) {
  Session& s = *session_;
  const ui::Rect was = s.window.frame;
  s.window.frame = frame;
  // With nothing held there is nothing to lose, so the move alone is no reason to end.
  if (!s.held) return true;
  // The held rectangle belongs to the window, not to the screen: what lies
  // there once the window moved may be another application's.
  const ui::Rect moved = s.held->offset(frame.x - was.x, frame.y - was.y).intersection(frame);
  if (moved.isNull() || moved.width < 1 || moved.height < 1) {
    s.held.reset();
    return false;
  }
  s.held = moved;
  return true;
}

void CaptureModel::tick() {
  const Phase now = phase.value();
  if (!session_ || (now != Phase::picking && now != Phase::reading && now != Phase::asking)) return;
  if (!store_.isOn()) return leave("flowOff");
  Session& s = *session_;
  const std::optional<ui::Rect> frame = reader_->frame(s.window);
  if (!frame || !reader_->isInFront(s.window)) return refuse(kit::CaptureRefusal::windowGone);
  const bool moved = *frame != s.window.frame;
  const bool wasHidden = s.isHidden;
  if (moved) {
    if (!follow(*frame)) return refuse(kit::CaptureRefusal::nothingReadable);
    // The pieces under the drag were found at the old place of the window.
    s.drag.reset();
    s.readAgain = true;
  }
  // The overlay hides while the frame keeps changing. One tick sees a new frame and hides it; the
  // next, 0.3 seconds later, finds the frame steady, shows the overlay and reads the values again.
  s.isHidden = moved;
  // Only picking reads from here. In the reading phase `waiting` does its own readings, and the
  // flag simply stays set.
  if (!moved && s.readAgain && now == Phase::picking) {
    s.readAgain = false;
    tasks_.spawn(read(s.asked, 1));
  }
  if (!moved && !wasHidden) return;
  render();
  if (now == Phase::picking) sayWhereItStands();
}

void CaptureModel::lookCloser(ui::Rect at) {
  // Held first, because both ways below work on this rectangle.
  session_->held = at;
  if (reader_->publishesOnlyWhenAsked(session_->window)) {
    const kit::FormAsk asked = reader_->askForText(session_->window, kit::FormAsk::none);
    if (asked != kit::FormAsk::none) return waitForText(asked);
  }
  readAsPicture();
}

void CaptureModel::waitForText(kit::FormAsk asked) {
  // Remembered in the session so that `end` can put it back, whatever ends the capture.
  session_->asked = asked;
  phase.set(Phase::reading);
  render();
  saying({kit::CaptureSay::Reading{}}, nullptr);
  tasks_.spawn(waiting(asked, generation_));
}

platform::Task<void> CaptureModel::waiting(kit::FormAsk asked, int generation) {
  kit::FormAsk a = asked;
  bool askedBeyond = false;
  // Fifteen rounds of 400 ms make about 6 seconds, plus the time of the readings themselves.
  for (int attempt = 1; attempt <= waitReadings; ++attempt) {
    if (!co_await platform::sleep(std::chrono::milliseconds(readEveryMs))) co_return;
    if (!still(generation, Phase::reading)) co_return;
    platform::Task<void> reading = read(a, attempt + 1);
    co_await std::move(reading);
    if (!still(generation, Phase::reading) || !session_->held) co_return;
    // The held rectangle, wherever the window took it since.
    const kit::CapturePick::Taken taken = takenBy(*session_->held);
    if (!taken.values.empty()) {
      finish(taken.values, taken.secure, false);
      co_return;
    }
    // Nothing but password fields lies under the rectangle, so the capture stops here and does not
    // go on to a picture of them.
    if (taken.secure > 0) {
      refuse(kit::CaptureRefusal::passwordField);
      co_return;
    }
    // Due after the third empty reading, about 1.2 seconds in. The flag is set even when the
    // application gives nothing more, so this happens once at most.
    if (a == kit::FormAsk::manual && !askedBeyond && attempt >= readingsBeforeAskingAgain) {
      const kit::FormAsk again = reader_->askForText(session_->window, kit::FormAsk::manual);
      if (again != kit::FormAsk::none) {
        session_->asked = again;
        a = again;
      }
      askedBeyond = true;
    }
  }
  if (still(generation, Phase::reading)) readAsPicture();
}

void CaptureModel::readAsPicture() {
  // Asked before the access to the screen, so a password being typed ends the capture without any
  // talk of Screen Recording.
  if (reader_->isTypingAPassword(session_->window)) return refuse(kit::CaptureRefusal::passwordBeingTyped);
  if (!picture_->access().isAllowed()) return remembers_.wasAsked() ? sayScreenRecordingIsOff() : explain();
  if (!reader_->isInFront(session_->window)) return refuse(kit::CaptureRefusal::windowGone);
  phase.set(Phase::reading);
  render();
  saying({kit::CaptureSay::ReadingPicture{}}, nullptr);
  tasks_.spawn(readingPicture(generation_));
}

// A still taken while the window moved shows what lay there, perhaps another
// window: it is dropped unread and taken again where the window now stands.
platform::Task<void> CaptureModel::readingPicture(int generation) {
  // With stillRetakes at 2, a window that keeps moving is pictured three times at most before the
  // capture gives up.
  for (int retakes = 0;; ++retakes) {
    if (!session_->held) {
      refuse(kit::CaptureRefusal::nothingReadable);
      co_return;
    }
    const std::optional<ui::Rect> before = reader_->frame(session_->window);
    platform::Task<PictureRead> reading = picture_->read(*session_->held);
    PictureRead read = co_await std::move(reading);
    if (!still(generation, Phase::reading)) co_return;
    if (!reader_->isInFront(session_->window)) {
      refuse(kit::CaptureRefusal::windowGone);
      co_return;
    }
    const std::optional<ui::Rect> after = reader_->frame(session_->window);
    if (!after) {
      refuse(kit::CaptureRefusal::windowGone);
      co_return;
    }
    // The second comparison catches a window that moved after the last tick and then stood still:
    // `before` equals `after`, yet the rectangle was placed by the old frame.
    if (before != after || *after != session_->window.frame) {
      if (!follow(*after)) {
        refuse(kit::CaptureRefusal::nothingReadable);
        co_return;
      }
      if (retakes >= stillRetakes) {
        refuse(kit::CaptureRefusal::pictureFailed);
        co_return;
      }
      render();
      continue;
    }
    // Looked at only once the window is known to have stood still, so a failure during a move
    // leads to another try.
    if (const auto* failure = std::get_if<StillFailure>(&read)) {
      refuse(*failure == StillFailure::notAvailable ? kit::CaptureRefusal::pictureNeedsNewerMac
                                                    : kit::CaptureRefusal::pictureFailed);
      co_return;
    }
    std::vector<kit::CapturePiece> pieces = kit::ReadingOrder::sorted(
        std::get<std::vector<kit::CapturePiece>>(std::move(read)), rightToLeft_(),
        [](const kit::CapturePiece& piece) { return piece.frame(); });
    if (pieces.empty()) {
      refuse(kit::CaptureRefusal::nothingReadable);
      co_return;
    }
    journalPick({.values = pieces}, "picture");
    finish(pieces, 0, true);
    co_return;
  }
}

void CaptureModel::explain() {
  phase.set(Phase::asking);
  render();
  journal_.record("capture.ask", {{"what", "screenRecording"}});
  saying({kit::CaptureSay::NeedsScreenRecording{}}, callbacks_.bind([this] { letMacOSAsk(); }));
  endLater(explainSeconds, "unanswered");
}

void CaptureModel::letMacOSAsk() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (phase.value() != Phase::asking || !session_) return;
  // Remembered before the system is asked: a later capture that still lacks access is then told
  // that Screen Recording is off and does not come back to `explain`.
  remembers_.asked();
  picture_->access().ask();
  journal_.record("capture.screen", {{"asked", true}, {"allowed", picture_->access().isAllowed()}});
  overlay_->hide();
  // In the result phase `tick` does nothing, so the person may go to another window without ending
  // the notice.
  phase.set(Phase::result);
  saying({kit::CaptureSay::MacOSAsks{.pane = kit::PermissionNames::macOS(probe_.macOSMajor()).screenRecording}},
         nullptr);
  endLater(noticeSeconds, "asked");
}

void CaptureModel::sayScreenRecordingIsOff() {
  journal_.record("capture.refused", {{"reason", "screenRecordingOff"}});
  overlay_->hide();
  phase.set(Phase::result);
  saying({kit::CaptureSay::ScreenRecordingOff{}}, callbacks_.bind([this] {
           if (connections_) connections_->openPermissions();
           leave("permissions");
         }));
  // If the button is not pressed, the notice goes after 12 seconds; pressing it opens the
  // permissions and ends the capture at once.
  endLater(noticeSeconds, "time");
}

}  // namespace tavilune::app
