/*
 * Keeps one status-bar item in step with the presenter's key, the settings, the visibility
 * preference and the Flow, and turns clicks on it into actions. Drawing goes through show(),
 * called once at construction and again from the subscriptions; it rereads settings, preference
 * and store itself, so a subscription need only say that something changed. Clicks enter through
 * clicked(), which chooses between the More menu, the Flow switch and the pile.
 */
#include "app/Interface/status_item_controller.h"

#include <string>

#include "app/Services/global_shortcut_manager.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {
namespace {

// Single bits of an event's modifierFlags, tested with &, so other modifiers held at the same time
// do not hide them.
constexpr uint64_t controlFlag = 0x40000, optionFlag = 0x80000;

}  // namespace

// The item is made from needs_, so that member must stay declared before statusItem_. Needs holds
// references, and what they name must outlive the controller.
StatusItemController::StatusItemController(Needs needs)
    : needs_(needs), statusItem_(needs_.statusBar.makeItem()) {
  statusItem_->setAction([this] { clicked(); });
  statusItem_->setAccessibilityLabel("Tavilune");
  PilePresenter& notif = needs_.notif;
  show(notif.menuBarKey.value());
  // Connected without the executor: a new key is drawn at once, not a turn later.
  cancellables_.push_back(notif.menuBarKey.changes().removeDuplicates().connect(
      [this](const kit::MenuBarKey& key) { show(key); }));

  // A new tier, a changed shortcut, a changed preference and the Flow turning
  // on or off each redraw the item, one turn of the main queue later.
  platform::Executor& executor = needs_.executor;
  // The delivered value is ignored; the key is read when the redraw runs, so a late redraw still
  // shows the current one.
  auto redraw = [this](const auto&) { show(needs_.notif.menuBarKey.value()); };
  cancellables_.push_back(needs_.environment.state().changes().sink(executor, redraw));
  cancellables_.push_back(needs_.settingsStore.publishedSettings().changes().sink(executor, redraw));
  // Narrowed to the on/off flag, so copies and pastes that leave it alone cause no redraw here.
  cancellables_.push_back(needs_.store.state()
                              .changes()
                              .map([](const PasteFlowStore::State& s) { return s.statusView.enabled; })
                              .removeDuplicates()
                              .sink(executor, redraw));
  cancellables_.push_back(needs_.preferences.willChange().changes().sink(executor, redraw));
}

platform::Image StatusItemController::glyph(bool filled, double side, double line) {
  const kit::Glyph& key = filled ? kit::Glyphs::menuBarFilled() : kit::Glyphs::menuBarHollow();
  return key.image(side, line, std::nullopt).platformImage(kScale);
}

void StatusItemController::show(const kit::MenuBarKey& key) {
  const kit::PileMetrics::MenuBar& metrics = kit::PileMetrics::standard().menuBar;
  // shownFilled_ starts empty and so differs from either value: the first call draws the glyph.
  if (shownFilled_ != key.filled) {
    statusItem_->setImage(glyph(key.filled, metrics.key, metrics.keyLine));
    shownFilled_ = key.filled;
  }
  // No count clears the title, while a count of zero is shown as "0".
  statusItem_->setTitle(key.count ? std::to_string(*key.count) : std::string());

  const AppSettings& settings = needs_.settingsStore.settings();
  const auto& toggle = settings.chords[ShortcutCommand::toggleFlow];
  const std::string chord =
      toggle ? GlobalShortcutManager::displayString(
                   toggle->keyCode, static_cast<int64_t>(toggle->modifiers), needs_.translator)
             : std::string();
  const std::string help = needs_.notif.tierWords().menuBarHelp(
      key, chord.empty() ? std::nullopt : std::optional(chord));
  statusItem_->setToolTip(help);
  statusItem_->setAccessibilityValue(help);

  bool visible = true;
  switch (needs_.preferences.menuBarItem()) {
    case paper::MenuBarItemVisibility::always: visible = true; break;
    case paper::MenuBarItemVisibility::whileFlowIsOn: visible = needs_.store.isOn(); break;
    case paper::MenuBarItemVisibility::never: visible = false; break;
  }
  // Leaves early when nothing turns, so the journal gets one entry per real change. Steps needed
  // on every redraw belong above this line.
  if (visible == statusItem_->isVisible()) return;
  statusItem_->setVisible(visible);
  needs_.journal.record("menuBar.visible", {{"visible", visible}});
}

void StatusItemController::popUp(const platform::Menu& menu) {
  // Attached only for this opening, so the next left click comes back here.
  statusItem_->setMenu(menu);
  statusItem_->performClick();
  statusItem_->setMenu(std::nullopt);
}

void StatusItemController::clicked() {
  const std::optional<platform::MouseEvent> event = needs_.statusBar.currentEvent();
  const uint64_t flags = event ? event->modifierFlags : 0;
  // Tested before option, so control wins when both are held: 0xC0000 & 0x40000 is not zero.
  // Without a current event the flags are 0 and the click goes to the pile.
  if (event && (event->type == platform::MouseEvent::Type::rightMouseUp || (flags & controlFlag))) {
    popUp(needs_.more.menu());
    return;
  }
  if (flags & optionFlag) {
    needs_.flow.setFlowMode(!needs_.store.isOn());
    return;
  }
  PilePresenter& notif = needs_.notif;
  using S = PilePresenter::PileState;
  // A pile that is still closing does not count as open, so a click during the closing opens it
  // again.
  if (notif.pileState == S::pulling || notif.pileState == S::open) {
    notif.closePile("menuBar", true);
    return;
  }
  notif.reveal();
  notif.openPile("menuBar", false);
}

}  // namespace tavilune::app
