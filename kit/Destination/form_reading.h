// How Destination Mode sees and touches a form in another application's
// window: the front window, its fields (read off the main thread, answered
// through a task), the field under a point, asking the application to
// publish its tree and putting that back, and one field at a time. Fields
// are named by the reader's ids, never by accessibility elements. Main
// thread only. A fill asks the window and field questions through their
// awaited forms, which a reader may answer off the main thread so that a
// slow application never holds it; by default they are the plain ones.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/Destination/field_keyboard.h"
#include "kit/Destination/form_ask.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/form_read_stats.h"
#include "kit/Destination/form_window.h"
#include "kit/Destination/frame_look.h"
#include "platform/task.h"
#include "ui/geometry.h"

namespace tavilune::kit {

class FormReading {
 public:
  virtual ~FormReading() = default;

  virtual std::optional<FormWindow> frontWindow() = 0;
  // Absent when nothing was found, or when a later reading took its place.
  virtual platform::Task<std::optional<std::vector<FormField>>> fields(FormWindow window) = 0;
  // `point` in accessibility coordinates.
  virtual std::optional<FormField> field(ui::Point point, const FormWindow& window) = 0;
  virtual FormReadStats lastRead() const = 0;
  // The way now in force; none when nothing could be asked.
  virtual FormAsk askForFields(const FormWindow& window, FormAsk beyond) = 0;
  virtual void putBackWhatWasAsked() = 0;
  virtual std::optional<ui::Rect> frame(const FormWindow& window) = 0;
  virtual bool isInFront(const FormWindow& window) = 0;
  virtual std::optional<ui::Rect> frame(const std::string& fieldID) = 0;
  virtual std::optional<std::string> value(const std::string& fieldID) = 0;
  virtual bool focus(const std::string& fieldID) = 0;
  virtual bool hasFocus(const std::string& fieldID) = 0;
  virtual bool selectAll(const std::string& fieldID) = 0;
  virtual FieldKeyboard keyboard(const std::string& fieldID) = 0;
  virtual bool empty(const std::string& fieldID) = 0;
  virtual void forget() = 0;

  // `frontWindow` with its messages sent off the main thread.
  virtual platform::Task<std::optional<FormWindow>> awaitFrontWindow() { co_return frontWindow(); }
  virtual platform::Task<std::optional<ui::Rect>> awaitFrame(FormWindow window) {
    co_return frame(window);
  }
  virtual platform::Task<bool> awaitInFront(FormWindow window) { co_return isInFront(window); }
  virtual platform::Task<std::optional<ui::Rect>> awaitFieldFrame(std::string fieldID) {
    co_return frame(fieldID);
  }
  virtual platform::Task<std::optional<std::string>> awaitValue(std::string fieldID) {
    co_return value(fieldID);
  }
  virtual platform::Task<bool> awaitFocus(std::string fieldID) { co_return focus(fieldID); }
  virtual platform::Task<bool> awaitHasFocus(std::string fieldID) { co_return hasFocus(fieldID); }
  virtual platform::Task<bool> awaitSelectAll(std::string fieldID) { co_return selectAll(fieldID); }
  virtual platform::Task<FieldKeyboard> awaitKeyboard(std::string fieldID) {
    co_return keyboard(fieldID);
  }
  virtual platform::Task<bool> awaitEmpty(std::string fieldID) { co_return empty(fieldID); }

  // Where the window stands and whether it is in front, told apart from an
  // application that did not answer in time: on the main thread, then with
  // the messages sent off it. By default the plain reads, whose absent
  // answers can only mean gone.
  virtual WindowLook lookAtWindow(const FormWindow& window) {
    const std::optional<ui::Rect> at = frame(window);
    return {.frame = FrameLook::of(at), .inFront = isInFront(window)};
  }
  virtual platform::Task<WindowLook> awaitLookAtWindow(FormWindow window) {
    platform::Task<std::optional<ui::Rect>> lookingAtFrame = awaitFrame(window);
    const std::optional<ui::Rect> at = co_await std::move(lookingAtFrame);
    platform::Task<bool> lookingAtFront = awaitInFront(window);
    const bool inFront = co_await std::move(lookingAtFront);
    co_return WindowLook{.frame = FrameLook::of(at), .inFront = inFront};
  }
  // The fields' frames, one look each, in the order asked.
  virtual platform::Task<std::vector<FrameLook>> awaitLookAtFields(std::vector<std::string> fieldIDs) {
    std::vector<FrameLook> looks;
    for (const std::string& id : fieldIDs) {
      platform::Task<std::optional<ui::Rect>> lookingAtField = awaitFieldFrame(id);
      const std::optional<ui::Rect> at = co_await std::move(lookingAtField);
      looks.push_back(FrameLook::of(at));
    }
    co_return looks;
  }
};

}  // namespace tavilune::kit
