// The bar's Yes key and proposal rules, and the main menu.
#include "app/Paper/once_per_app.h"
#include "app/Paper/paper_wiring.h"
#include "app/Shortcuts/chord_names.h"

namespace tavilune::app {

// Static and free of stored state: the rules are worked out from the two arguments alone, so a
// caller gets fresh ones by calling again.
kit::ProposalRules PaperWiring::proposalRules(const PaperPreferences& preferences, const platform::Appearance& system) {
  kit::ProposalRules rules;
  // Either technology is enough to set this.
  rules.assistive = system.voiceOver || system.switchControl;
  const auto stay = preferences.proposalsStay();
  // No value means a proposal without a time limit. Eight seconds is matched by name and whatever
  // remains falls to four, so a new kind of stay would get four until it is given a case here.
  rules.seconds = stay == paper::ProposalStay::untilIAnswer ? std::nullopt
                  : stay == paper::ProposalStay::eightSeconds ? std::optional(8.0)
                                                               : std::optional(4.0);
  rules.isOn = makesProposals(preferences);
  return rules;
}

bool PaperWiring::makesProposals(const PaperPreferences& preferences) {
  return preferences.flag(PaperPreferences::Key::proposals, true);
}

// The returned function holds references to both arguments, which must outlive it. It has an
// effect besides its answer: the hot keys are told of the change before the early return, so a
// call with false also reaches them and they don't go on believing that a proposal shows.
std::function<std::optional<std::string>(bool)> PaperWiring::yesKeyText(HotKeyWiring& hotKeys,
                                                                       const ShortcutKeyTranslating& translator) {
  return [&hotKeys, &translator](bool shown) -> std::optional<std::string> {
    hotKeys.setProposalIsShown(shown);
    if (!shown) return std::nullopt;
    // Looked up at each call, so a chord recorded anew shows the next time. Without a chord there
    // is no text, though the hot keys have already been told that the proposal shows.
    const auto chord = hotKeys.center().chord(HotKeyCenter::Key{ShortcutCommand::yes});
    if (!chord) return std::nullopt;
    return shownChord(*chord, GlobalShortcutManager::keyName(chord->keyCode, translator)).display();
  };
}

// Gives the presenter functions and not values, so preferences and appearance are read when it
// asks. The subscription covers what the presenter would not ask about by itself: after a
// preference change it is refreshed and the remembered forms are told.
void PaperWiring::joinProposals() {
  PilePresenter& presenter = needs_.presenter;
  presenter.yesKey = callbacks_.bindOr(std::optional<std::string>(), yesKeyText(needs_.hotKeys, needs_.translator));
  presenter.proposalRules = callbacks_.bindOr(kit::ProposalRules{}, [this] {
    return proposalRules(needs_.preferences, needs_.window.appearance.current());
  });
  presenter.firstProposal = callbacks_.bindOr(false, [this](const std::string& kind) {
    // A kind "link" is stored under "first.link", so each kind has its own first time. The object
    // is made anew per call, and what it remembers lies in the settings store's defaults.
    return OncePerApp(needs_.settingsStore.defaults()).firstTime("first." + kind, "*");
  });
  // Delivered on a later turn, once the new value is stored.
  cancellables_.push_back(needs_.preferences.willChange().changes().sink(
      needs_.window.executor, callbacks_.bind([this](uint64_t) {
        needs_.presenter.refresh(true);
        needs_.forms.proposalSettingsChanged();
      })));
}

platform::MainMenu PaperWiring::makeMenu(std::function<void()> openSettings, std::function<void()> quit) {
  using platform::MenuItem;
  // These items carry the name of an action instead of a function, so the focused view or window
  // handles them. That is how Paste reaches whichever text field is being edited. A capital key
  // equivalent means Shift is held too: "z" is Undo and "Z" is Redo.
  const auto responder = [](std::string title, std::string key, std::string action) {
    return MenuItem{.title = std::move(title), .keyEquivalent = std::move(key), .responderAction = std::move(action)};
  };
  return {.menus = {
              {"Tavilune",
               {.items = {MenuItem{.title = "Settings…",
                                   .keyEquivalent = ",",
                                   .action = [open = std::move(openSettings)](const MenuItem&) { open(); }},
                          MenuItem::separator(),
                          MenuItem{.title = "Quit Tavilune",
                                   .keyEquivalent = "q",
                                   .action = [quit = std::move(quit)](const MenuItem&) { quit(); }}}}},
              {"Edit",
               {.items = {responder("Undo", "z", "undo:"), responder("Redo", "Z", "redo:"), MenuItem::separator(),
                          responder("Cut", "x", "cut:"), responder("Copy", "c", "copy:"),
                          responder("Paste", "v", "paste:"), responder("Delete", "", "delete:"),
                          responder("Select All", "a", "selectAll:")}}},
              {"Window", {.items = {responder("Close", "w", "performClose:")}}},
          }};
}

// The title given to setWindowsMenu must match the one in makeMenu, and the menu has to be set
// first for it to be found.
void PaperWiring::installMenu() {
  platform::Application& application = needs_.window.application;
  application.setMainMenu(makeMenu(callbacks_.bind([this] { openSettings(std::nullopt); }),
                                   callbacks_.bind([this, &application] {
                                     // The shutdown work comes first, as nothing after terminate()
                                     // can be counted on to run.
                                     needs_.prepareForTermination();
                                     application.terminate();
                                   })));
  application.setWindowsMenu("Window");
}

}  // namespace tavilune::app
