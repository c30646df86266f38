/*
 * Gives the pile's three enums their raw words and titles and reads raw words back, from one
 * constant table per enum. A title or raw word is found by using the enum's number as the index,
 * and a raw word is read back by scanning the table. It also decides which actions a card offers
 * and which character each separator stands for.
 */
#include "kit/Interface/pile_commands.h"

#include <algorithm>

namespace tavilune::kit {
namespace {

template <typename Value>
struct Words {
  Value value;
  std::string_view raw;
  std::string_view title;
};

// The rows must follow the order of the enum's declaration, because find indexes by number:
// CardAction::remove is 5 and reads the sixth row. A new action needs its row at the same
// position.
constexpr std::array<Words<CardAction>, 8> actions = {{
    {CardAction::setAsNext, "setAsNext", "Set as Next"},
    {CardAction::split, "split", "Split\u2026"},
    {CardAction::copyFilePath, "copyFilePath", "Copy File Path"},
    {CardAction::revealInFinder, "revealInFinder", "Reveal in Finder"},
    {CardAction::addItsLink, "addItsLink", "Add Its Link"},
    {CardAction::remove, "remove", "Remove"},
    {CardAction::redoRecord, "redoRecord", "Redo This Record"},
    {CardAction::skipRecord, "skipRecord", "Skip This Record"},
}};

constexpr std::array<Words<LidCommand>, 3> commands = {{
    {LidCommand::pasteAll, "pasteAll", "Paste All"},
    {LidCommand::fillForward, "fillForward", "Fill Forward\u2026"},
    {LidCommand::destinationMode, "destinationMode", "Destination Mode\u2026"},
}};

constexpr std::array<Words<SplitAt>, 3> separators = {{
    {SplitAt::line, "line", "Line"},
    {SplitAt::tab, "tab", "Tab"},
    {SplitAt::comma, "comma", "Comma"},
}};

// The value must be a declared enumerator, as its number is the index. The reference points into a
// constant table, so views taken from it last.
template <typename Table, typename Value>
const auto& find(const Table& table, Value value) {
  return table[static_cast<std::size_t>(value)];
}

// The match is exact, capitals included; an unknown word gives none.
template <typename Table>
auto fromRaw(const Table& table, std::string_view raw) -> std::optional<decltype(table[0].value)> {
  for (const auto& each : table) {
    if (each.raw == raw) return each.value;
  }
  return std::nullopt;
}

}  // namespace

std::string_view rawValue(CardAction action) {
  return find(actions, action).raw;
}
std::optional<CardAction> cardActionFromRaw(std::string_view raw) {
  return fromRaw(actions, raw);
}
std::string_view title(CardAction action) {
  return find(actions, action).title;
}

// Redo and skip are not added here, so they come only from a record's own list.
std::vector<CardAction> offeredActions(const PileItem& item) {
  if (item.record) return item.record->actions();
  std::vector<CardAction> offered{CardAction::setAsNext};
  if (item.canSplit) offered.push_back(CardAction::split);
  if (item.kind == ItemKind::file) {
    offered.push_back(CardAction::copyFilePath);
    offered.push_back(CardAction::revealInFinder);
  }
  if (item.site) offered.push_back(CardAction::addItsLink);
  offered.push_back(CardAction::remove);
  return offered;
}

std::string_view rawValue(LidCommand command) {
  return find(commands, command).raw;
}
std::optional<LidCommand> lidCommandFromRaw(std::string_view raw) {
  return fromRaw(commands, raw);
}
std::string_view title(LidCommand command) {
  return find(commands, command).title;
}

std::string_view name(LidCommand command) {
  // The suffix is cut by its length in bytes: "Fill Forward…" gives "Fill Forward", and "Paste
  // All" stays whole.
  std::string_view words = title(command);
  // Every ellipsis of a command's title ends it.
  if (words.ends_with("\u2026")) words.remove_suffix(std::string_view("\u2026").size());
  return words;
}

std::vector<LidCommand> listedLidCommands() {
  return {kAllLidCommands.begin(), kAllLidCommands.end()};
}

std::string_view rawValue(SplitAt at) {
  return find(separators, at).raw;
}
std::optional<SplitAt> splitAtFromRaw(std::string_view raw) {
  return fromRaw(separators, raw);
}
std::string_view title(SplitAt at) {
  return find(separators, at).title;
}

std::string_view separator(SplitAt at) {
  switch (at) {
    case SplitAt::line:
      return "\n";
    case SplitAt::tab:
      return "\t";
    case SplitAt::comma:
      return ",";
  }
  // Reached only by a value outside the enum.
  return "\n";
}

}  // namespace tavilune::kit
