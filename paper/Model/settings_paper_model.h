// The one model the settings screens see: the pane shown, the three panes'
// states, and `send` for every change. The states are published only when
// they differ from the ones before, so a rebuilt state that did not change
// redraws nothing.
#pragma once

#include "paper/Model/general_state.h"
#include "paper/Model/privacy_state.h"
#include "paper/Model/settings_intent.h"
#include "paper/Model/settings_pane.h"
#include "paper/Model/shortcuts_state.h"
#include "platform/published.h"

namespace tavilune::paper {

class SettingsPaperModel {
 public:
  template <class T>
  using State = platform::Published<T, platform::Notify::OnChange>;

  virtual ~SettingsPaperModel() = default;

  virtual const State<SettingsPane>& pane() const = 0;
  // The one write of the screens that is no intent: the head's pane choice.
  virtual void setPane(SettingsPane pane) = 0;
  virtual const State<GeneralState>& general() const = 0;
  virtual const State<PrivacyState>& privacy() const = 0;
  virtual const State<ShortcutsState>& shortcuts() const = 0;
  // Asks the model for a change; the screens never change a state themselves.
  virtual void send(const SettingsIntent& intent) = 0;
};

}  // namespace tavilune::paper
