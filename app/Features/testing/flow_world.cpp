/*
 * Puts real Flow services over a simulated desktop with a text application running, and bundles
 * them into the FlowServices that a part under test is given. The constructor makes the monitor,
 * launches the editor, builds the environment, turns the Flow on and fills services last, once
 * everything it points to exists. The helpers then act on the store as a person's copies and
 * pastes would, or read back what the editor, the feedback, the bar and the store hold.
 */
#include "app/Features/testing/flow_world.h"

#include "base/check.h"

namespace tavilune::app::testing {

FlowWorld::FlowWorld() {
  desktop.system().setAccessibility(true);
  // Comes before services is filled, which takes the monitor from paste.
  paste.makeMonitor();
  TAVILUNE_CHECK(desktop.textApps().launch(std::string(editor), {std::string(field)}));
  environment = std::make_unique<EnvironmentModel>(EnvironmentModel::Needs{
      .store = {.isEnabled = [this] { return store.engine().is_enabled(); },
                .pending = [this] { return static_cast<int64_t>(store.statusView().pending); }},
      .keyboardNotice = [](std::optional<EnvironmentModel::Blocker>) {},
      .probe = probe,
      .executor = desktop.executor(),
      .workspace = desktop.workspace(),
      .system = desktop.system(),
      .permissions = permissions,
      .journal = paste.journal});
  environment->connect({.onPermissionsLost = [] {},
                        .onTierChange = [](kit::Tier, kit::Tier) {},
                        .keysAnnounceCopies = [](bool) {}});
  // Reads the store and settings at each call, so the gauge follows later copies and a changed
  // limit.
  feedback.gauge = [this] {
    return Feedback::Gauge{.pending = static_cast<int64_t>(store.statusView().pending),
                           .limit = settings.settings().maxItems};
  };
  // Set on the engine behind the store's back, so refresh has to follow for the store to show it.
  store.engine().set_enabled(true);
  store.refresh();
  flow.nextPasteFrom = [this] { return store.prepareNextPaste(false); };
  // Mostly plain pointers to this object's members: the world owns them and must outlive whatever
  // uses services.
  services = FlowServices{.store = &store,
                          .monitor = paste.monitor,
                          .settingsStore = &settings,
                          .delivery = paste.delivery.get(),
                          .writer = &paste.writer,
                          .session = &session,
                          .thumbnails = &thumbnails,
                          .environment = environment.get(),
                          .destinations = &destinations,
                          .feedback = &feedback,
                          .bar = &bar,
                          .probe = probe,
                          .executor = &desktop.executor(),
                          .workspace = &desktop.workspace(),
                          .application = &desktop.application(),
                          .journal = &paste.journal};
  desktop.runUntilIdle();
}

std::string FlowWorld::copy(const std::string& text) {
  // Given straight to the store, past the pasteboard and the monitor, with no source. The id
  // returned is that of the last view, so the store must have taken the copy; an empty list has no
  // back.
  store.observeCopy({{"public.utf8-plain-text", std::vector<uint8_t>(text.begin(), text.end())}},
                    false, std::nullopt);
  return store.views().back().id;
}

void FlowWorld::personPastes() {
  auto next = store.prepareNextPaste(false);
  auto* prepared = std::get_if<PasteFlowStore::PreparedPaste>(&next);
  TAVILUNE_CHECK(prepared);
  // Finishes the paste in the engine without writing anything, so the copy is used up while the
  // editor's field stays unchanged.
  store.engine().finish_paste(prepared->tx, true);
  store.refresh();
}

std::string FlowWorld::pasted() const {
  // A field that cannot be found reads the same as an empty one.
  return desktop.textApps().text(editor, field).value_or("");
}

std::optional<Notice> FlowWorld::commandNotice() const {
  const auto& shown = feedback.shown().value();
  // Looks in the command slot alone; notices in other slots do not show up here.
  auto found = shown.find(Notice::Slot::command);
  if (found == shown.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> FlowWorld::barTitles() const {
  std::vector<std::string> titles;
  for (const kit::NotifNotice& notice : bar.notices) titles.push_back(notice.title);
  return titles;
}

std::vector<std::string> FlowWorld::waitingTexts() const {
  std::vector<std::string> texts;
  for (const core::EntryView& view : store.views()) {
    if (!view.consumed && !view.skipped) {
      // A waiting copy without a text payload appears as "?", which keeps its place in the order
      // and in the count.
      texts.push_back(store.textPayload(view.id).value_or("?"));
    }
  }
  return texts;
}

}  // namespace tavilune::app::testing
