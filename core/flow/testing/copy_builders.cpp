// Makers of copies, settings and Flows for tests.
// Copies are captured through the Flow's own road, never placed by hand.
#include "core/flow/testing/copy_builders.h"

#include <gtest/gtest.h>

namespace tavilune::core {
// GoogleTest finds PrintTo through the namespace of its argument, so this must stay in core beside
// Representation and not move into testing.
void PrintTo(const Representation& representation, std::ostream* out) {
  *out << representation.type_identifier << ": \"" << representation.text_view() << "\"";
}
}  // namespace tavilune::core

namespace tavilune::core::testing {

Representation rep(std::string_view type, std::string_view bytes) {
  return Representation{std::string(type), make_shared_bytes(bytes)};
}

ClipboardEntry copy_of(std::string id, std::vector<Representation> representations,
                       std::uint64_t created_at) {
  return ClipboardEntry::with_id(std::move(id), created_at, std::move(representations));
}

ClipboardEntry text_copy(std::string id, std::string_view text, std::uint64_t created_at) {
  return copy_of(std::move(id), {Representation::plain_text(text)}, created_at);
}

ClipboardEntry file_copy(std::string id, std::string_view path) {
  return copy_of(std::move(id), {rep("public.file-url", path)});
}

ClipboardEntry image_copy(std::string id) {
  // The hex escape ends at P, which is no hex digit, so this is four bytes: the start of a PNG
  // signature, not a picture that could be decoded.
  return copy_of(std::move(id), {rep("public.png", "\x89PNG")});
}

Settings roomy_settings() {
  Settings settings;
  settings.max_items = 100;
  // 1 << 20 is 1,048,576 bytes.
  settings.max_memory_bytes = 1 << 20;
  settings.full_behavior = FullBehaviorKind::Refuse;
  settings.separator = SeparatorKind::Newline;
  return settings;
}

FlowEngine flow_on(Settings settings) {
  FlowEngine flow(std::move(settings));
  flow.set_enabled(true);
  return flow;
}

// Builds the engine from a ready state and bypasses capture(), so a test can start with copies
// that are already behind the cursor or otherwise marked.
FlowEngine flow_holding(std::vector<PlacedCopy> copies, Settings settings) {
  FlowState state;
  state.enabled = true;
  state.settings = std::move(settings);
  state.list.sequence = FlowSequence(std::move(copies), 0);
  return FlowEngine(std::move(state));
}

void add_all(FlowEngine& flow, std::initializer_list<ClipboardEntry> copies) {
  for (const auto& copy : copies) {
    // A copy that does not join is reported by its id and the loop goes on, because EXPECT does
    // not end the test.
    const FlowEventKind event = flow.capture(copy);
    EXPECT_TRUE(std::holds_alternative<flow_event::Captured>(event)) << "copy " << copy.id;
  }
}

Ids ids(const FlowEngine& flow) {
  std::vector<std::string> out;
  for (const PlacedCopy& placed : flow.sequence()) out.push_back(placed.copy.id);
  return out;
}

FlowEngine without_paste_records(const FlowEngine& flow) {
  // Works on its own copy of the state; the Flow passed in keeps its records.
  FlowState state = flow.state();
  state.list.paste_records.clear();
  return FlowEngine(std::move(state));
}

std::string flags(const FlowEngine& flow) {
  std::string out;
  for (const PlacedCopy& placed : flow.sequence()) {
    const char letter = placed.copy.id.empty() ? '?' : placed.copy.id[0];
    // Upper case comes from the distance to 'a': 'b' gives 98 - 97 + 65 = 66, which is 'B'. Ids
    // should therefore start with a lower case ASCII letter, and with different ones, since only
    // the first character shows.
    out += placed.behind() ? static_cast<char>(letter - 'a' + 'A') : letter;
  }
  return out;
}

}  // namespace tavilune::core::testing
