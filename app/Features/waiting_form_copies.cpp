/*
 * Turns the store's entries into the list a form fill plans with. The entries are first put in
 * order and filtered, then each is paired with its plain-text bytes, or with its preview when it
 * has none.
 */
#include "app/Features/waiting_form_copies.h"

#include <algorithm>
#include <string_view>

#include "app/Services/paste_flow_store.h"
#include "kit/Interface/item_kind.h"

namespace tavilune::app {

namespace {

constexpr std::string_view plainText = "public.utf8-plain-text";

}  // namespace

std::vector<core::EntryView> WaitingFormCopies::views(const PasteFlowStore& store) {
  std::vector<core::EntryView> views = store.views();
  // The sort is stable, so entries that share a position keep the order the store gave them.
  std::stable_sort(views.begin(), views.end(),
                   [](const core::EntryView& a, const core::EntryView& b) { return a.position < b.position; });
  std::erase_if(views, [](const core::EntryView& view) { return view.consumed || view.skipped; });
  return views;
}

std::vector<kit::FormCopy> WaitingFormCopies::of(const PasteFlowStore& store) {
  std::vector<kit::FormCopy> copies;
  for (const core::EntryView& view : views(store)) {
    kit::FormCopy copy{.id = view.id,
                       .kind = kit::KindDetector::kind(view.kind, view.preview, nullptr),
                       .text = view.preview};
    for (core::RepresentationData& representation : store.representationsOf(view.id)) {
      if (representation.type_identifier != plainText) continue;
      // The first plain-text representation decides. When it is empty, or there is none, the
      // preview stays as the text; otherwise the preview is cleared, so a copy carries one or the
      // other.
      if (!representation.data.empty()) {
        copy.utf8 = std::move(representation.data);
        copy.text.clear();
      }
      break;
    }
    copies.push_back(std::move(copy));
  }
  return copies;
}

}  // namespace tavilune::app
