// The one owner of the Tab owed after a paste: it records the owed Tab,
// watches the person and the front application while it is owed, presses Tab
// once nothing speaks against it or drops it and says why, and keeps a paste
// from overtaking a Tab still owed. Main thread only; the rules are
// kit::ThenTab's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/Services/tab_key.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/notif_notice.h"
#include "kit/Paste/then_tab.h"
#include "kit/Paste/then_tab_owed.h"
#include "platform/events.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "platform/task.h"

namespace tavilune::app {

class ThenTabModel {
 public:
  // How the last owed Tab ended: its turn and the step (post or a drop).
  struct End {
    int64_t turn = 0;
    kit::ThenTab::Step step;
    bool operator==(const End&) const = default;
  };
  struct State {
    std::optional<kit::ThenTab::OwedTab> owed;
    int64_t turn = 0;  // counts the pastes that became owed Tabs
    std::optional<End> lastEnd;
    bool operator==(const State&) const = default;
  };

  // Everything the model needs, all of it required.
  struct Needs {
    TabSenses senses;
    kit::ThenTab::Timing timing;
    // Whether an owed Tab is looked at every `lookEveryMs` until it ends.
    bool watches = true;
    platform::Executor& executor;
    kit::Journal& journal;
    // The HID state the "tab.owed" event reports.
    const platform::KeyEvents& keys;
  };
  // What the composition root connects once the other models exist.
  struct Connections {
    // Whether Tab after paste is on for an application (its bundle id).
    std::function<bool(const std::optional<std::string>&)> isOn;
    std::function<bool()> flowOn;
    // A sentence for the bar.
    std::function<void(const std::string&)> remark;
    // A titled notice for the bar.
    std::function<void(const kit::NotifNotice&)> say;
    // True when a Tab becomes owed, false when it ends (the key tap's flag).
    std::function<void(bool)> onOwedChanged;
  };

  explicit ThenTabModel(Needs needs);
  ThenTabModel(const ThenTabModel&) = delete;
  ThenTabModel& operator=(const ThenTabModel&) = delete;

  void connect(Connections connections);

  const platform::Published<State, platform::Notify::OnChange>& state() const { return state_; }
  bool isOwed() const { return state_.value().owed.has_value(); }
  const kit::ThenTab::Timing& timing() const { return timing_; }

  // Whether Tab after paste is on for that application: `forcedOn` when it
  // holds a value, else what the composition root connected.
  bool isOn(const std::optional<std::string>& bundleID) const;
  // Forces Tab after paste on or off for this run.
  std::optional<bool> forcedOn;

  // A paste left (or was meant to leave) for the front application, `app`
  // its name for the remarks.
  void pasteLeft(const kit::ThenTab::Paste& paste, const std::optional<std::string>& app);
  // Before the system pastes by itself: waits until an owed Tab is pressed
  // or dropped, at most 23 looks; false means the paste must not go.
  platform::Task<bool> settleBeforeAPaste();
  // The person's paste chord went down while a Tab is owed: true means it is
  // swallowed and nothing is pasted.
  bool refusesAPaste();
  // Drops an owed Tab for a reason given from outside.
  void forget(kit::ThenTab::Drop reason);
  // The key tap saw the modifiers change while a Tab is owed: one look.
  void modifiersChanged();
  // The key tap saw a key of the person's while a Tab is owed: counted, then one look.
  void personKeyPressed();

  // The moment of the owed Tab now (the doubt window moves with it).
  kit::ThenTab::Moment moment();
  // Carries out a step other than wait: presses Tab, or drops it.
  void end(const kit::ThenTab::Step& step);

 private:
  kit::ThenTab::Readings read() const;
  // Takes one look: a moment, a step, and unless it waits, the end of the Tab.
  void look();
  void dropped(kit::ThenTab::Drop reason, int64_t waitedMs);
  void setOwed(kit::ThenTab::OwedTab owed);
  void setEnded(End end);
  platform::Task<> watch(int64_t turn);
  void checkConnected() const;

  TabSenses senses_;
  const kit::ThenTab::Timing timing_;
  const bool watches_;
  platform::Executor& executor_;
  kit::Journal& journal_;
  const platform::KeyEvents& keys_;
  Connections connections_{};
  bool connected_ = false;
  platform::Published<State, platform::Notify::OnChange> state_{State{}};
  platform::TaskScope tasks_{executor_};  // last: its tasks go before the model
};

}  // namespace tavilune::app
