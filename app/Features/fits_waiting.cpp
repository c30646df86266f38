// Files, pictures, tables and blank copies are never read: they are handed to
// the core as copies that are not text.
#include "app/Features/fits_waiting.h"

#include <algorithm>
#include <unordered_set>

#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

namespace {

bool isReadAsText(kit::ItemKind kind) {
  using K = kit::ItemKind;
  return kind != K::file && kind != K::image && kind != K::table && kind != K::blank;
}

}  // namespace

// The copy's text, read as kinds where the copy was checked, off the main
// thread: a text longer than any value is read as text by its length alone
// and only its beginning is kept, which a rewritten value would come from.
void FitsWaiting::readText(const std::string& id, Kept& kept) const {
  std::optional<core::FitText> text = store_.fitTextOf(id);
  if (!text) return;
  kept.copy.text = std::move(text->text);
  kept.copy.is_text = true;
  kept.reading = std::move(text->reading);
}

const FitsWaiting::Kept& FitsWaiting::keptFor(const core::EntryView& view, kit::ItemKind kind) {
  auto found = kept_.find(view.id);
  if (found != kept_.end() && found->second.size == view.estimated_size &&
      found->second.preview == view.preview) {
    return found->second;
  }
  Kept kept{.copy = {.id = view.id}, .reading = {}, .size = view.estimated_size, .preview = view.preview};
  if (isReadAsText(kind)) {
    readText(view.id, kept);
    ++textsRead_;
  }
  return kept_.insert_or_assign(view.id, std::move(kept)).first->second;
}

std::vector<FitsWaiting::Waiting> FitsWaiting::take() {
  views_ = store_.views();
  std::stable_sort(views_.begin(), views_.end(),
                   [](const core::EntryView& a, const core::EntryView& b) {
                     return a.position < b.position;
                   });
  std::unordered_set<std::string> inTheFlow;
  for (const core::EntryView& view : views_) inTheFlow.insert(view.id);
  std::erase_if(kept_, [&](const auto& entry) { return !inTheFlow.contains(entry.first); });

  std::vector<Waiting> waiting;
  for (const core::EntryView& view : views_) {
    if (view.consumed || view.skipped) continue;
    const kit::ItemKind kind = kit::KindDetector::kind(view.kind, view.preview, detector_);
    const Kept& kept = keptFor(view, kind);
    waiting.push_back({.view = &view,
                       .kind = kind,
                       .copy = {.copy = &kept.copy,
                                .reading = kept.copy.is_text ? &kept.reading : nullptr}});
  }
  return waiting;
}

}  // namespace tavilune::app
