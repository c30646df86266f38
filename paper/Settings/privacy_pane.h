// The Privacy pane: what Tavilune keeps, where and until when; how much room
// the Flow has, when an idle Flow is cleared and what a quit does; the
// remembered forms and the excluded apps with their own editing; how
// confidential copies are treated; and what is read at each moment.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "paper/Model/privacy_state.h"
#include "paper/Model/settings_intent.h"
#include "ui/node.h"

namespace tavilune::paper {

// What the pane keeps itself while it is shown, never stored: the selected
// app, the form being renamed with its draft, and the open confirmations.
struct PrivacyPaneLocal {
  std::optional<std::string> selectedApp;
  std::optional<std::string> renaming;
  std::string draft;
  std::optional<RememberedForm> forgetting;
  bool forgettingAll = false;
  bool renameFocused = false;
  // The first excluded app whose row is laid out: rows well outside what the
  // pane area shows are stood for by their room alone.
  std::size_t firstAppShown = 0;
  // The same for the remembered forms.
  std::size_t firstFormShown = 0;
  friend bool operator==(const PrivacyPaneLocal&, const PrivacyPaneLocal&) = default;
};

// The local state shared by the pane's controls; each change asks for a redraw.
class PrivacyPaneMemory {
 public:
  const PrivacyPaneLocal& now() const { return now_; }
  void change(const std::function<void(PrivacyPaneLocal&)>& edit);
  std::function<void()> changed = [] {};

  // How tall each remembered form's row was when it was last laid out: rows
  // out of view stand as room of that height, or of the least a row takes.
  double formRowHeight(const std::string& id) const;
  void noteFormRowHeight(const std::string& id, double height) { formRowHeights_[id] = height; }

 private:
  PrivacyPaneLocal now_;
  std::unordered_map<std::string, double> formRowHeights_;
};

struct PrivacyPane {
  struct Kept {
    std::string what;
    std::optional<std::string> sub;
    std::string place;
    std::string until;
    friend bool operator==(const Kept&, const Kept&) = default;
  };
  struct Read {
    std::string moment;
    std::string what;
    friend bool operator==(const Read&, const Read&) = default;
  };

  PrivacyState state;
  std::function<void(const SettingsIntent&)> send;
  std::shared_ptr<PrivacyPaneMemory> memory = std::make_shared<PrivacyPaneMemory>();
  // The local state as it was when the pane was built.
  PrivacyPaneLocal local = memory->now();

  static std::vector<Kept> kept(const PrivacyState& state);
  static std::vector<Read> reads(const PrivacyFacts& facts);
  static std::string quitSentence(const PrivacyState& state);
  static std::string forgetAllTitle(std::size_t count);
  // The second line of a remembered form's row.
  static std::string detail(const RememberedForm& form);

  ui::Node body(const ui::Environment& env) const;
  bool operator==(const PrivacyPane& o) const { return state == o.state && local == o.local; }

  // The coordinate space of the area the pane scrolls in, which the
  // excluded-apps list reads to lay out only the rows it shows.
  static constexpr const char* paneArea = "settings.pane-area";
  // An excluded app's row with the line above it, and how many of them are
  // laid out at a time: the tallest pane area's worth and as many again
  // beside it. The remembered forms are laid out over the same length.
  static constexpr double appRowPitch = 34;
  static constexpr std::size_t appRowsLaidOut = 48;
  // The least a remembered form's row takes (a one-line detail).
  static constexpr double formRowLeast = 44;

  // The two lists.
  ui::Node apps(const ui::Environment& env) const;
  ui::Node forms(const ui::Environment& env) const;

 private:
  ui::Node formRow(const RememberedForm& form, const ui::Environment& env) const;
  void commitRename(const RememberedForm& form) const;
};

}  // namespace tavilune::paper
