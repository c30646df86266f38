// A settings model with no store behind it: it keeps the three panes' states
// in memory, applies every intent itself and logs each one, so the settings
// screens run on their own. The application never makes one.
#pragma once

#include <vector>

#include "paper/Model/settings_paper_model.h"

namespace tavilune::paper {

class InMemorySettingsModel final : public SettingsPaperModel {
 public:
  explicit InMemorySettingsModel(SettingsPane pane);

  const State<SettingsPane>& pane() const override { return pane_; }
  void setPane(SettingsPane pane) override { pane_ = pane; }
  const State<GeneralState>& general() const override { return general_; }
  const State<PrivacyState>& privacy() const override { return privacy_; }
  const State<ShortcutsState>& shortcuts() const override { return shortcuts_; }
  void send(const SettingsIntent& intent) override;

  // Every intent received, oldest first, even those that changed nothing.
  const std::vector<SettingsIntent>& sent() const { return sent_; }

  void setGeneral(GeneralState state) { general_ = std::move(state); }
  void setPrivacy(PrivacyState state) { privacy_ = std::move(state); }
  void setShortcuts(ShortcutsState state) { shortcuts_ = std::move(state); }

 private:
  void apply(const GeneralIntent& intent);
  void apply(const PrivacyIntent& intent);
  void apply(const ShortcutsIntent& intent);

  State<SettingsPane> pane_;
  State<GeneralState> general_;
  State<PrivacyState> privacy_;
  State<ShortcutsState> shortcuts_;
  std::vector<SettingsIntent> sent_;
};

}  // namespace tavilune::paper
