// Copies leaving the pile: a card dragged out, a file copy's paths as text,
// and a copy's page address as a copy of its own.
#include <algorithm>

#include "app/Features/flow_card_actions.h"
#include "base/check.h"
#include "core/engine/incoming_conversions.h"
#include "core/item/representation.h"
#include "kit/Paste/file_url.h"
#include "kit/Paste/file_path_form.h"

namespace tavilune::app {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

std::optional<std::vector<core::RepresentationData>> FlowCardActions::dragPayload(
    const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // No run guard: a drag may start while a batch runs.
  std::vector<core::RepresentationData> payload = store().payloadOf(id);
  if (payload.empty()) {
    services_.feedback.present(Notice::itemGone);
    return std::nullopt;
  }
  if (std::optional<std::string> name = hooks_.missingFile(core::to_representations(payload))) {
    services_.feedback.present(Notice::fileUnavailable(std::move(*name)));
    return std::nullopt;
  }
  return payload;
}

void FlowCardActions::draggedOut(const std::string& id, bool taken) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const core::EntryView* copy = view(id);
  services_.journal.record("pile.dragOut",
                            {{"taken", taken}, {"kind", copy ? copy->kind : std::string("gone")}});
  if (!taken || runGoesOn() || !copy || copy->consumed) return;
  // Taken by the drop target: the copy counts as pasted.
  store().consumeSelected({id});
  followUp();
}

std::optional<std::vector<std::string>> FlowCardActions::files(const std::string& id) {
  const std::vector<core::RepresentationData> stored = store().representationsOf(id);
  if (stored.empty()) {
    services_.feedback.present(Notice::itemGone);
    return std::nullopt;
  }
  const Representations representations = core::to_representations(stored);
  if (std::optional<std::string> name = hooks_.missingFile(representations)) {
    services_.feedback.present(Notice::fileUnavailable(std::move(*name)));
    return std::nullopt;
  }
  std::vector<std::string> paths;
  for (const core::Representation& each : representations) {
    if (each.type_identifier != core::kFileUrl) continue;
    // Anything that is not a file address is skipped.
    if (std::optional<std::string> path = kit::FileURL::path(each.data())) {
      // A file browser's copy names its file by reference: the path it stands for now.
      paths.push_back(kit::FilePathForm::of(std::move(*path), services_.workspace));
    }
  }
  return paths;
}

void FlowCardActions::copyFilePath(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn()) return;
  const std::optional<std::vector<std::string>> paths = files(id);
  if (!paths || paths->empty()) return;
  std::string text;
  for (const std::string& path : *paths) {
    if (!text.empty()) text += '\n';
    text += path;
  }
  const bool flowOn = store().isOn();
  services_.journal.record("card.copyFilePath",
                            {{"files", paths->size()}, {"flow", flowOn}});
  if (!flowOn) {
    if (!hooks_.putPlainString(text)) {
      services_.journal.record("card.copyFilePath", {{"written", false}});
    }
    return;
  }
  // With the Flow on the paths join it as if the person had copied them; the
  // pasteboard stays as it is.
  std::optional<core::SourceData> source;
  if (const core::EntryView* copy = view(id); copy && copy->source_app) {
    source = core::SourceData{
        .app = *copy->source_app, .name = copy->source_name.value_or(""), .page = std::nullopt};
  }
  flow_.handleCopy({{std::string(core::kUtf8PlainText), bytesOf(text)}}, false, source,
                   std::nullopt);
}

void FlowCardActions::addItsLink(const std::string& id) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (runGoesOn() || !store().isOn()) return;
  const core::EntryView* copy = view(id);
  if (!copy || !copy->source_page || copy->source_page->empty()) return;
  const std::string page = *copy->source_page;
  const core::SourceData source{.app = copy->source_app.value_or(""),
                                .name = copy->source_name.value_or(""),
                                .page = page};
  const bool kept = hooks_.addDropped(
      {{"public.url", bytesOf(page)}, {std::string(core::kUtf8PlainText), bytesOf(page)}}, source,
      "drop");
  services_.journal.record("card.addItsLink", {{"kept", kept}});
  if (!kept) return;
  // The card's copy is found again: a full Flow that drops its oldest copy to
  // make room moves it up by one, and one that dropped it leaves no place to aim at.
  const core::EntryView* card = view(id);
  if (!card) return;
  const uint64_t target = card->position + 1;
  const std::vector<core::EntryView>& views = services_.store.views();
  // The newest copy: the greatest position, the first of equals.
  const auto newest = std::max_element(
      views.begin(), views.end(),
      [](const core::EntryView& a, const core::EntryView& b) { return a.position < b.position; });
  // Right after the card's copy, unless the engine already put it there or before.
  if (newest == views.end() || target >= newest->position) return;
  const std::string added = newest->id;  // the move refreshes the views
  reorderEntry(added, target);
}

bool putPlainString(platform::Pasteboard& pasteboard, kit::PasteboardAccess& access,
                    std::string_view text) {
  return putPlainStringCounted(pasteboard, access, text).has_value();
}

std::optional<int64_t> putPlainStringCounted(platform::Pasteboard& pasteboard,
                                             kit::PasteboardAccess& access, std::string_view text) {
  TAVILUNE_CHECK_MAIN_THREAD();
  kit::PasteboardAccess::Hold held = access.hold();
  if (!held) return std::nullopt;
  const int64_t cleared = pasteboard.clearContents();
  platform::PasteboardItem item;
  item.set(std::string(core::kUtf8PlainText), platform::pasteboardBytes(text));
  if (!pasteboard.writeObjects({item})) return std::nullopt;
  return cleared;
}

}  // namespace tavilune::app
