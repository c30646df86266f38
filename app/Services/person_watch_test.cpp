// The person watch as a table of what happens while the application types
// for the person: its own keys, the same keys untagged soon and late after
// them, the person's keys and clicks, a modifier alone, a key into our own
// window, the counters' wrap and a monitor the system refuses.
#include "app/Services/person_watch.h"

#include <gtest/gtest.h>

#include "app/Services/key_tags.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using platform::EventFlags::command;
using platform::EventFlags::shift;

constexpr int64_t vKey = 9;
constexpr int64_t deleteKey = 51;
constexpr int64_t tabKey = 48;

struct WatchWorld {
  platform::sim::Desktop desktop;
  platform::sim::KeyEvents& keys = desktop.keyEvents();
  PersonWatch watch{{.monitors = desktop.eventMonitors(),
                     .keys = desktop.keyEvents(),
                     .clock = desktop.clock(),
                     .main = desktop.executor().main(),
                     .pasteKeyCode = [] { return vKey; },
                     .ownTag = KeyTags::ownEvent}};

  WatchWorld() {
    desktop.textApps().launch("Notes", {"body"});
    desktop.runUntilIdle();
  }
  // The application's own ⌘V, as its paste path posts it.
  void ownPaste() {
    for (bool down : {true, false}) {
      auto event = keys.createKeyEvent(platform::KeyStateID::combinedSession, vKey, down);
      event->flags = command;
      event->sourceUserData = KeyTags::ownEvent;
      keys.post(platform::TapLocation::hid, *event);
    }
    watch.noteOwnPaste();
  }
};

TEST(PersonWatch, WhatCountsAsThePersonActing) {
  struct Case {
    const char* name;
    std::function<void(WatchWorld&)> before;  // before the watch begins
    std::function<void(WatchWorld&)> act;
    bool acted;
  };
  const auto nothing = [](WatchWorld&) {};
  const Case cases[] = {
      {"nothing", nothing, nothing, false},
      {"own tagged paste", nothing, [](WatchWorld& w) { w.ownPaste(); w.ownPaste(); }, false},
      {"own paste echoed untagged 0.1 s later", nothing,
       [](WatchWorld& w) {
         w.watch.noteOwnPaste();
         w.desktop.advance(100ms);
         w.keys.press(vKey, command);
       },
       false},
      {"the person's paste 0.5 s later", nothing,
       [](WatchWorld& w) {
         w.watch.noteOwnPaste();
         w.desktop.advance(500ms);
         w.keys.press(vKey, command);
       },
       true},
      {"Tab", nothing, [](WatchWorld& w) { w.keys.press(tabKey); }, true},
      {"Delete late after an own paste", nothing,
       [](WatchWorld& w) {
         w.ownPaste();
         w.desktop.advance(400ms);
         w.watch.noteOwnPaste();  // the count alone would balance
         w.desktop.advance(400ms);
         w.keys.press(deleteKey);
       },
       true},
      {"a modifier alone", nothing,
       [](WatchWorld& w) {
         w.keys.hold(shift);
         w.keys.hold(command);
         w.keys.hold(0);
       },
       false},
      {"a click", nothing, [](WatchWorld& w) { w.keys.click(); }, true},
      {"a right click", nothing, [](WatchWorld& w) { w.keys.click(platform::MouseButton::right); }, true},
      {"a key typed into our own window", nothing,
       [](WatchWorld& w) {
         w.desktop.workspace().activate(w.desktop.workspace().ownPid());
         w.keys.press(0);
       },
       true},
      {"own pastes across the counter's wrap",
       [](WatchWorld& w) { w.keys.startCountersAt(0xFFFFFFFFu); },
       [](WatchWorld& w) {
         w.ownPaste();
         w.ownPaste();
       },
       false},
      {"a key across the counter's wrap", [](WatchWorld& w) { w.keys.startCountersAt(0xFFFFFFFFu); },
       [](WatchWorld& w) {
         w.ownPaste();
         w.desktop.workspace().activate(w.desktop.workspace().ownPid());
         w.keys.press(0);
       },
       true},
      {"a click with the monitor refused", [](WatchWorld& w) { w.desktop.eventMonitors().refuse(true); },
       [](WatchWorld& w) { w.keys.click(); }, true},
      {"a right click with the monitor refused", [](WatchWorld& w) { w.desktop.eventMonitors().refuse(true); },
       [](WatchWorld& w) { w.keys.click(platform::MouseButton::right); }, true},
      {"another button's click with the monitor refused",
       [](WatchWorld& w) { w.desktop.eventMonitors().refuse(true); },
       [](WatchWorld& w) { w.keys.click(platform::MouseButton::other); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WatchWorld w;
    c.before(w);
    w.watch.begin();
    c.act(w);
    w.desktop.runUntilIdle();
    EXPECT_EQ(w.watch.hasActed(), c.acted);
  }
}

TEST(PersonWatch, TheMonitorSeesWhatTheCountsCannot) {
  // A key the person types while the application pastes the same number of
  // keys balances the counts; only the monitor tells them apart.
  WatchWorld w;
  w.watch.begin();
  w.watch.noteOwnPaste();
  w.desktop.advance(1s);
  w.keys.press(0);
  EXPECT_FALSE(w.watch.hasActed());  // heard, not yet taken in
  w.desktop.runUntilIdle();
  EXPECT_TRUE(w.watch.hasActed());
}

TEST(PersonWatch, BeginningAgainKeepsOneMonitorAndStartsAfresh) {
  WatchWorld w;
  w.watch.begin();
  w.keys.click();
  w.desktop.runUntilIdle();
  ASSERT_TRUE(w.watch.hasActed());
  w.watch.begin();
  EXPECT_EQ(w.desktop.eventMonitors().installed(), 1u);
  EXPECT_FALSE(w.watch.hasActed());
  w.watch.end();
  w.watch.end();
  EXPECT_EQ(w.desktop.eventMonitors().installed(), 0u);
  EXPECT_FALSE(w.watch.isWatching());
  w.desktop.eventMonitors().refuse(true);
  w.watch.begin();
  EXPECT_FALSE(w.watch.isWatching());
}

}  // namespace
}  // namespace tavilune::app
