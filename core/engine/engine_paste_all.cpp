// The engine's Paste All and Paste Selected: whether the copies can go
// together, and the one text or the file URLs they paste. Nothing is consumed.
#include <utility>

#include "base/overloaded.h"
#include "core/engine/incoming_conversions.h"
#include "core/engine/tavilune_engine.h"
#include "core/item/representation.h"

namespace tavilune::core {
namespace {

using FileData = std::vector<std::vector<std::uint8_t>>;

// A copy holding several files adds only its first; one without adds nothing.
void add_first_file_url(FileData& out, const ClipboardEntry& entry) {
  if (const Representation* url = entry.find(kFileUrl)) {
    const auto bytes = url->data();
    out.emplace_back(bytes.begin(), bytes.end());
  }
}

// A plan of files has no text, and a plan of one text no files.
std::string plan_text(const PasteAllPlan& plan) {
  return std::visit(base::overloaded{
                        [](const paste_all_plan::Text& text) { return text.text; },
                        [](const paste_all_plan::Files&) { return std::string(); },
                        [](const paste_all_plan::Nothing&) { return std::string(); },
                    },
                    plan);
}

FileData plan_file_data(const PasteAllPlan& plan) {
  return std::visit(base::overloaded{
                        [](const paste_all_plan::Files& files) {
                          FileData out;
                          for (const ClipboardEntry& entry : files.entries) {
                            add_first_file_url(out, entry);
                          }
                          return out;
                        },
                        [](const paste_all_plan::Text&) { return FileData(); },
                        [](const paste_all_plan::Nothing&) { return FileData(); },
                    },
                    plan);
}

}  // namespace

std::string TaviluneEngine::paste_all_text() {
  return locked([](Core& core) { return plan_text(core.flow.paste_all_plan()); });
}

FileData TaviluneEngine::paste_all_file_data() {
  return locked([](Core& core) {
    FileData out;
    for (const ClipboardEntry* entry : core.flow.pending_refs()) add_first_file_url(out, *entry);
    return out;
  });
}

PasteAllSupportKind TaviluneEngine::paste_all_supported() {
  return locked([](Core& core) { return core.flow.paste_all_supported(); });
}

std::string TaviluneEngine::paste_selected_text(std::vector<std::string> ids) {
  ids = valid_texts(std::move(ids));
  return locked([&](Core& core) { return plan_text(core.flow.paste_selected_plan(ids)); });
}

FileData TaviluneEngine::paste_selected_file_data(std::vector<std::string> ids) {
  ids = valid_texts(std::move(ids));
  return locked([&](Core& core) { return plan_file_data(core.flow.paste_selected_plan(ids)); });
}

PasteAllSupportKind TaviluneEngine::paste_selected_supported(std::vector<std::string> ids) {
  ids = valid_texts(std::move(ids));
  return locked([&](Core& core) { return core.flow.paste_selected_supported(ids); });
}

}  // namespace tavilune::core
