/*
 * Drives one recorder in a simulated window and compares what its callbacks report, in order, with
 * what a key, a click or a lost keyboard must cause. Fixture owns the window and the host; its
 * show() pushes a fresh recorder through the host, and the callbacks append text to calls. They do
 * not change what is shown, so a test sets recording itself and calls show() again to play the
 * model's answer. The rule underneath is that a recording ends exactly once, by a chord or by a
 * cancel.
 */
#include "paper/Settings/shortcut_recorder.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "platform/sim/window.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/window_host.h"

namespace tavilune::paper {
namespace shortcut_recorder_test {
namespace {

using P = platform::KeyPress;

// One recorder in a window, recording until it reports; what it reported.
struct Fixture {
  // Outlive the host, whose end may still report.
  std::vector<std::string> calls;
  int beeps = 0;
  platform::sim::Desktop desktop;
  ui::FakeTextMeasurer measurer;
  std::shared_ptr<platform::sim::Window> window = std::static_pointer_cast<platform::sim::Window>(
      desktop.ourWindows().makeWindow({}, {0, 0, 300, 60}));
  std::unique_ptr<ui::WindowHost> host;
  bool recording = true;
  bool takesKeys = true;

  Fixture() {
    window->makeKeyAndOrderFront();
    host = std::make_unique<ui::WindowHost>(*window, desktop.clock(), measurer);
  }
  ui::Environment env() {
    ui::Environment e;
    // Starts from the defaults and replaces two signals, so observeEnd keeps its default here.
    // Both replacements read the fixture when they are called, so a test can still change
    // takesKeys after construction.
    RecorderSignals signals = RecorderSignalsKey::defaultValue();
    signals.beep = [this] { ++beeps; };
    signals.takesKeys = [this](const platform::Window&) { return takesKeys; };
    e.set<RecorderSignalsKey>(signals);
    return e;
  }
  void show(std::optional<Chord> chord = std::nullopt) {
    // A chord is logged as key code, raw modifiers and key: option, shift and command with N gives
    // "record 45 14 N".
    ShortcutRecorder r{"Show the Flow", chord, recording,
                       [this] { calls.push_back("begin"); },
                       [this] { calls.push_back("cancel"); },
                       [this](const Chord& c) { calls.push_back("record " + std::to_string(c.keyCode) + " " +
                                                                std::to_string(c.modifiers.rawValue) + " " + c.key); },
                       [this] { calls.push_back("clear"); }};
    host->update(ui::view(r), env());
  }
};

constexpr uint8_t kCmd = P::command, kOpt = P::option, kShift = P::shift, kCtrl = P::control;

TEST(ShortcutRecorder, EachKeyPressWhileRecording) {
  struct Case {
    const char* name;
    uint16_t keyCode;
    uint8_t modifiers;
    const char* characters;
    std::vector<std::string> calls;
    int beeps;
  };
  // Escape cancels only when bare: with command it is a chord, with shift a beep. A letter needs
  // more than shift, while F5 needs nothing. Plain tab and shift tab move the focus, and although
  // the catcher then also loses the keyboard, one cancel is reported.
  const Case cases[] = {
      {"option shift command N", 45, kOpt | kShift | kCmd, "n", {"record 45 14 N"}, 0},
      {"escape", 53, 0, "\x1b", {"cancel"}, 0},
      {"shift escape beeps", 53, kShift, "\x1b", {}, 1},
      {"command escape", 53, kCmd, "\x1b", {"record 53 8 ⎋"}, 0},
      {"F5 alone", 96, 0, "", {"record 96 0 F5"}, 0},
      {"A alone beeps", 0, 0, "a", {}, 1},
      {"shift A beeps", 0, kShift, "a", {}, 1},
      {"control A", 0, kCtrl, "a", {"record 0 1 A"}, 0},
      {"tab moves on, one cancel", 48, 0, "\t", {"cancel"}, 0},
      {"shift tab moves back, one cancel", 48, kShift, "\t", {"cancel"}, 0},
      {"control tab", 48, kCtrl, "\t", {"record 48 1 ⇥"}, 0},
      {"command Q is recorded, not run", 12, kCmd, "q", {"record 12 8 Q"}, 0},
      {"command W", 13, kCmd, "w", {"record 13 8 W"}, 0},
      {"an invisible key is ignored", 10, kCmd, "\x01", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, because a catcher that has reported its end would stay silent
    // for the next key.
    Fixture f;
    f.show();
    ASSERT_NE(f.window->firstResponder(), nullptr);
    // True even for a beep or an ignored key: the recorder takes the key, so command Q goes no
    // further.
    EXPECT_TRUE(f.window->pressKey(c.keyCode, c.modifiers, c.characters));
    EXPECT_EQ(f.calls, c.calls);
    EXPECT_EQ(f.beeps, c.beeps);
    // The face going away after the end reports nothing more.
    f.recording = false;
    f.show();
    // A beep or an ignored key leaves the recording open, so hiding the face then adds one cancel:
    // shift escape goes from 0 calls to 1, while F5 stays at 1.
    EXPECT_EQ(f.calls.size(), c.calls.size() + (c.calls.empty() ? 1 : 0));
  }
}

TEST(ShortcutRecorder, EveryOtherEndCancelsOnce) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> end;
  };
  const Case cases[] = {
      {"the model stops recording", [](Fixture& f) { f.recording = false; f.show(); }},
      {"a click elsewhere takes the keyboard", [](Fixture& f) { f.window->makeFirstResponder(nullptr); }},
      {"the view leaves the window", [](Fixture& f) { f.host.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.show();
    c.end(f);
    f.recording = false;
    if (f.host) f.show();
    EXPECT_EQ(f.calls, std::vector<std::string>{"cancel"});
  }
}

TEST(ShortcutRecorder, TheEndSignalsOfTheWindowCancelOnce) {
  Fixture f;
  std::function<void()> ended;
  int observing = 0;
  ui::Environment env = f.env();
  RecorderSignals signals = env.get<RecorderSignalsKey>();
  // Keeps the end callback so the test can fire it by hand, and counts live observers: up here,
  // down when the returned subscription ends.
  signals.observeEnd = [&](const platform::Window&, std::function<void()> e) {
    ended = std::move(e);
    ++observing;
    return platform::Subscription([&] { --observing; });
  };
  env.set<RecorderSignalsKey>(signals);
  // Built by hand because show() passes a fresh env(), which would drop the replaced observeEnd.
  f.host->update(ui::view(ShortcutRecorder{"Yes", std::nullopt, true, [] {}, [&] { f.calls.push_back("cancel"); },
                                           [](const Chord&) {}, [] {}}),
                 env);
  ASSERT_TRUE(ended);
  EXPECT_EQ(observing, 1);
  ended();
  ended();
  EXPECT_EQ(f.calls, std::vector<std::string>{"cancel"});
  EXPECT_EQ(observing, 0);
}

// A window that gets no keys (shown without being made key, or while
// another application is active) would keep the hot keys released for a
// recording nobody can finish: it ends at once, as one cancel.
TEST(ShortcutRecorder, AWindowThatTakesNoKeysEndsTheRecordingAtOnce) {
  Fixture f;
  // Set before the first show. The window itself is key here, so it is this answer that ends the
  // recording.
  f.takesKeys = false;
  f.show();
  EXPECT_EQ(f.window->firstResponder(), nullptr);
  EXPECT_EQ(f.calls, std::vector<std::string>{"cancel"});
  f.recording = false;
  f.show();
  EXPECT_EQ(f.calls, std::vector<std::string>{"cancel"});
}

TEST(ShortcutRecorder, FacesSpeakTheirChordAndTitle) {
  Fixture f;
  f.recording = false;
  f.show();
  auto elements = ui::accessibilityTree(f.host->host().target());
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].label, "Show the Flow, shortcut");
  EXPECT_EQ(elements[0].value, "None");
  EXPECT_EQ(elements[0].hint, "Records a shortcut");

  f.show(Chord{3, Chord::Modifiers{2 | 4 | 8}, "F"});
  elements = ui::accessibilityTree(f.host->host().target());
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].value, "Option Shift Command F");
  EXPECT_EQ(elements[0].hint, "Records another shortcut");
  EXPECT_EQ(elements[1].label, "Clear the shortcut for Show the Flow");
  // Both frames stay good for both clicks, since the clear callback only logs and the chord
  // remains on show.
  f.window->click({elements[1].frame.midX(), elements[1].frame.midY()});
  f.window->click({elements[0].frame.midX(), elements[0].frame.midY()});
  EXPECT_EQ(f.calls, (std::vector<std::string>{"clear", "begin"}));

  f.recording = true;
  f.show(Chord{3, Chord::Modifiers{2 | 4 | 8}, "F"});
  elements = ui::accessibilityTree(f.host->host().target());
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].label, "Show the Flow, recording a shortcut");
  EXPECT_EQ(elements[0].hint, "Press the keys together. Escape leaves it as it was.");
  EXPECT_TRUE(elements[0].children.empty());
}

}  // namespace
}  // namespace shortcut_recorder_test
}  // namespace tavilune::paper
