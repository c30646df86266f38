/*
 * Builds the whole menu from one reading of the facts and the permission tier, so its rows agree
 * with each other. Rows that depend on the tier come first, then the command groups, then Undo
 * Fill. A group row carries its command's raw value, which run() turns back into a command when
 * the row is chosen, while the other rows call their need directly. The actions hold a plain
 * pointer to the controller, so it must outlive the menu.
 */
#include "app/Interface/more_menu_controller.h"

#include <algorithm>
#include <cctype>

#include "app/Services/global_shortcut_manager.h"
#include "base/check.h"

namespace tavilune::app {

MoreMenuController::MoreMenuController(Needs needs) : needs_(std::move(needs)) {
  // Checked once here, because menu() and run() call these four without testing them.
  TAVILUNE_CHECK(needs_.facts && needs_.run && needs_.checkPermissions && needs_.openSettings);
}

platform::Menu MoreMenuController::menu() {
  platform::Menu menu{.autoenablesItems = false};
  const kit::MoreMenuFacts facts = needs_.facts();
  const kit::Tier tier = needs_.environment.state().value().tier;

  if (tier != kit::Tier::commandV) {
    // The row stays visible but disabled when it cannot run: with the flow on and 3 waiting it is
    // enabled, with 0 waiting or while busy it is not.
    platform::MenuItem next{
        .title = tier == kit::Tier::copyNext ? "Copy Next" : "Paste Next",
        .isEnabled = !facts.busy && facts.flowOn && facts.waiting > 0,
        .action = [this](const platform::MenuItem&) { needs_.next.run("menu"); }};
    if (const auto stored = needs_.settingsStore.settings().chords[ShortcutCommand::next]) {
      std::string key = GlobalShortcutManager::keyName(stored->keyCode, needs_.translator);
      // A key named "V" becomes "v". The parameter is an unsigned char because tolower is
      // undefined for negative values.
      std::transform(key.begin(), key.end(), key.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      next.keyEquivalent = key;
      next.keyEquivalentModifiers = stored->modifiers;
    }
    menu.items.push_back(std::move(next));
    menu.items.push_back({.title = "Check Permissions…",
                          .action = [this](const platform::MenuItem&) {
                            needs_.checkPermissions();
                          }});
  }

  bool first = true;
  for (const auto& group : kit::MoreMenu::items(facts, kit::MoreMenu::built())) {
    // The first group gets a separator only when the tier's rows already stand above it.
    if (!first || !menu.items.empty()) menu.items.push_back(platform::MenuItem::separator());
    first = false;
    for (const kit::MoreMenuItem& row : group) {
      menu.items.push_back({.title = std::string(kit::title(row.command)),
                            .isEnabled = row.isEnabled,
                            .isChecked = row.isOn,
                            .representedObject = std::string(kit::rawValue(row.command)),
                            .action = [this](const platform::MenuItem& item) { run(item); }});
    }
  }

  if (needs_.destinations.canUndoFill()) {
    menu.items.push_back(platform::MenuItem::separator());
    menu.items.push_back({.title = "Undo Fill", .action = [this](const platform::MenuItem&) {
                            needs_.destinations.undoFill("menu");
                          }});
  }
  return menu;
}

void MoreMenuController::run(const platform::MenuItem& item) {
  if (!item.representedObject) return;
  const auto command = kit::moreCommand(*item.representedObject);
  if (!command) return;
  if (*command == kit::MoreCommand::settings) {
    needs_.openSettings();
    return;
  }
  needs_.run(*command, "menu");
}

}  // namespace tavilune::app
