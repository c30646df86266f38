#include "app/testing/pasting_world.h"

#include <variant>

#include "base/check.h"

namespace tavilune::app::testing {

PastingWorld::PastingWorld(bool accessibility) {
  if (accessibility) grant(/*inputMonitoring=*/false);
  TAVILUNE_CHECK(desktop.textApps().launch(std::string(editor), {std::string(field)}));
  flowOn();
  flow.nextPasteFrom = [this] { return store.prepareNextPaste(false); };
  desktop.runUntilIdle();
}

void PastingWorld::personPastes() {
  PasteFlowStore::NextPaste next = store.prepareNextPaste(false);
  auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
  // The check fails when the store prepared no paste; past it the copy is only committed, and
  // nothing here posts a key to the editor.
  TAVILUNE_CHECK(prepared);
  store.commitPaste(prepared->tx);
}

std::string PastingWorld::pasted() {
  return desktop.textApps().text(editor, field).value_or("");
}

std::optional<Notice> PastingWorld::commandNotice() const {
  const Feedback::Shown& shown = feedback.shown().value();
  auto found = shown.find(Notice::Slot::command);
  if (found == shown.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> PastingWorld::barTitles() const {
  std::vector<std::string> titles;
  for (const kit::NotifNotice& notice : bar.notices) titles.push_back(notice.title);
  return titles;
}

}  // namespace tavilune::app::testing
