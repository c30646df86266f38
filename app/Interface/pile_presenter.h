// What the application shell, the Flow controller and the features use of the
// pile presenter, which is also the bar.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Features/floating_bar.h"
#include "kit/Environment/tier_words.h"
#include "kit/Interface/form_notif.h"
#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/menu_bar_key.h"
#include "kit/Interface/paste_shape.h"
#include "kit/Interface/proposal_rules.h"
#include "platform/published.h"

namespace tavilune::app {

class DestinationModel;
class EntryThumbnails;
class EnvironmentModel;
class FlowModel;
class NextCommand;
class PasteFlowStore;
class SettingsStore;

class PilePresenter : public FloatingBar {
 public:
  enum class PileState : uint8_t { closed, pulling, open, closing };

  // What the composition root connects once, all of it required.
  struct Connections {
    // Whether the keyboard service, not the bar, takes Escape now.
    std::function<bool()> keyboardServiceTakesEscape;
    // The lid's Fill Forward was chosen.
    std::function<void()> onFillForward;
    // The pile closed while Fill Forward was open.
    std::function<void()> onForwardLeft;
    // Destination Mode: the lid starts it; it fills, runs elsewhere or holds the Flow's end.
    DestinationModel& destinations;
  };
  virtual void connect(Connections connections) = 0;

  // Keeps the models weakly and follows what changes the bar.
  virtual void attach(PasteFlowStore& store, FlowModel& flow, EnvironmentModel& environment,
                      SettingsStore& settingsStore, EntryThumbnails& thumbnails) = 0;
  virtual void attach(NextCommand& next) = 0;
  // Rebuilds the bar and the pile; announcing also extends the shown time.
  virtual void refresh(bool announcing) = 0;
  // `by` is journalled ("open", "shortcut", "fillForward", "menuBar").
  virtual void openPile(const std::string& by, bool finding) = 0;
  virtual void closePile(const std::string& reason, bool animated) = 0;
  // The presenter's clock, in seconds.
  virtual double now() const = 0;
  virtual kit::TierWords tierWords() const = 0;
  // Recomputes whether Escape belongs to the bar.
  virtual void tellTheTapAboutEscape() = 0;
  virtual void escapeKeyPressed() = 0;
  // Answers whatever the bar asks; nothing when it asks nothing.
  virtual void yesKeyPressed() = 0;
  // None: the shape being chosen, else the last shape used.
  virtual void choosePasteAllAs(std::optional<kit::PasteShape> shape) = 0;
  virtual void copyAllAsOneRow() = 0;
  virtual void takeFirstFound(bool pastes) = 0;
  virtual void pasteTheShape() = 0;
  virtual void answerTheOffer() = 0;
  // Destination Mode's line, in place of what the bar says; none clears it.
  virtual void setFormSays(std::optional<kit::FormNotif> says) = 0;
  // Whether the pointer rests on the bar.
  virtual bool pointerIsOnTheNotif() const = 0;
  // Whether the bar shows an offer now.
  virtual bool offerStands() const { return false; }
  // The bar's one work proposal; the composition root's work slot keeps who set it.
  virtual void setWorkSays(std::optional<kit::FormNotif> says) = 0;
  // How long a work proposal of that kind stays; none: until answered.
  virtual std::optional<double> stayOfAWorkProposal(const std::string& kind) = 0;

  // Fill Forward's presses on its chooser; until connected they do nothing.
  struct ForwardHooks {
    std::function<void(const kit::ForwardHit&)> onForward = [](const kit::ForwardHit&) {};
  };
  virtual void setForwardHooks(ForwardHooks hooks) = 0;
  // The Fill Forward chooser shown in the pile; setting it rebuilds the pile.
  virtual void setForward(std::optional<kit::ForwardChooser> chooser) = 0;
  // Fill Forward's line on the bar; setting it tells the key tap whether
  // Escape is the bar's and refreshes the bar.
  virtual void setForwardSays(std::optional<kit::FormNotif> says) = 0;

  // Set by the settings wiring. The Yes key's text while a proposal shows
  // (telling the hot keys whether one shows); none without a chord.
  std::function<std::optional<std::string>(bool shown)> yesKey = [](bool) { return std::nullopt; };
  std::function<kit::ProposalRules()> proposalRules = [] {
    return kit::ProposalRules{.isOn = true, .seconds = 8, .assistive = false};
  };
  // Whether a proposal of this kind is the first ever shown.
  std::function<bool(const std::string& kind)> firstProposal = [](const std::string&) { return false; };

  PileState pileState = PileState::closed;
  // Whether the bar ends the Flow after the last paste; off while the guide's lesson runs.
  bool endsFlows = true;
  // The bar stays shown until then, on the presenter's clock; only `reveal` and
  // the presenter's own facts raise it.
  double shownUntil = 0;
  // Keeps the bar shown for the reveal time from now, never shortening what
  // stands, and refreshes it as an announcement.
  virtual void reveal() = 0;
  platform::Published<kit::MenuBarKey> menuBarKey{};
  std::atomic<bool> takesEscapeForTap{false};  // read by the key tap
};

}  // namespace tavilune::app
