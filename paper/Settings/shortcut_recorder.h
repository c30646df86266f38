// The control at the end of each Shortcuts row: the chord as a key cap with a
// clear button, a dashed "Record Shortcut" box, or, while its row records,
// a listening box whose key catcher takes every key the window gets and
// turns it into a chord, a cancel, a focus move, a beep or nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "paper/Model/chord.h"
#include "paper/Settings/recorder_signals.h"
#include "platform/view.h"
#include "ui/node.h"

namespace tavilune::paper {

// The catcher behind the listening face. It reports the end of its recording
// once, through `onChord` or `onCancel`; a catcher is never reused.
class RecorderCatcherView final : public platform::View {
 public:
  ~RecorderCatcherView() override;

  std::function<void(const Chord&)> onChord = [](const Chord&) {};
  std::function<void()> onCancel = [] {};
  RecorderSignals signals = RecorderSignalsKey::defaultValue();

  bool hasLeft() const { return hasLeft_; }
  // Its way out when the face goes away without a chord or a cancel.
  void dismantle() { passiveEnd(); }

  bool acceptsFirstResponder() const override { return true; }
  bool keyDown(const platform::KeyPress& key) override;
  bool performKeyEquivalent(const platform::KeyPress& key) override;
  void resignedFirstResponder() override { passiveEnd(); }
  void movedToWindow() override;

 private:
  void handle(const platform::KeyPress& key);
  void passiveEnd();
  void stopObserving();
  void report(std::function<void()> end);

  bool hasLeft_ = false;
  platform::Subscription observer_;
  // Ends at the catcher's end, so a deferred step never runs on a gone view.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct ShortcutRecorder {
  static constexpr double width = 126;
  static constexpr double height = 24;

  std::string title;
  std::optional<Chord> chord;
  bool isRecording = false;
  std::function<void()> begin;
  std::function<void()> cancel;
  std::function<void(const Chord&)> record;
  std::function<void()> clear;

  ui::Node body(const ui::Environment& env) const;
  // The callbacks never take part: a new state with the same faces draws nothing anew.
  bool operator==(const ShortcutRecorder& o) const {
    return title == o.title && chord == o.chord && isRecording == o.isRecording;
  }
};

}  // namespace tavilune::paper
