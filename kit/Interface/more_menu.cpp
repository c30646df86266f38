/*
 * Holds the rules of the More menu: the names of its commands, their grouping, when each can be
 * used and what to say when one cannot. `items` and `refusal` both ask `enabled`, so a command
 * shown as usable is not refused on the same facts. Both also take the set of built commands: one
 * outside it is listed but disabled, and gets no refusal. Nothing here runs a command or keeps
 * state between calls.
 */
#include "kit/Interface/more_menu.h"

#include <string>

namespace tavilune::kit {
namespace {

struct Names {
  std::string_view raw;
  std::string_view title;
};

// Indexed by the command's numeric value, so the rows must stay in the order of the enum; a row
// out of place would give a command another one's name.
constexpr std::array<Names, 16> names = {{
    {"startOver", "Start Over"},
    {"reverseOrder", "Reverse Order"},
    {"plainText", "Plain Text"},
    {"joinLines", "Join Lines"},
    {"pasteAll", "Paste All"},
    {"pasteAllAs", "Paste All As…"},
    {"copyAllAsOneRow", "Copy All as One Row"},
    {"fillForward", "Fill Forward…"},
    {"pasteWhatFits", "Paste What Fits"},
    {"destinationMode", "Destination Mode…"},
    {"capture", "Capture…"},
    {"clearFlow", "Clear Flow"},
    {"bringBack", "Bring Back the Previous Flow"},
    {"openTavilune", "Open Tavilune"},
    {"settings", "Settings…"},
    {"quit", "Quit Tavilune"},
}};

bool enabled(MoreCommand command, const MoreMenuFacts& f) {
  // Being busy turns off every command except the last three, which do not look at the facts.
  const bool free = !f.busy;
  switch (command) {
    case MoreCommand::startOver:
      return free && f.done > 0;
    case MoreCommand::reverseOrder:
      return free && f.waiting > 1;
    case MoreCommand::plainText:
    case MoreCommand::joinLines:
      return free;
    case MoreCommand::pasteAll:
    case MoreCommand::fillForward:
    case MoreCommand::pasteWhatFits:
      return free && f.flowOn && f.waiting > 0;
    case MoreCommand::pasteAllAs:
      // Takes two copies where Paste All takes one; `refusal` has its own message for the case of
      // exactly one.
      return free && f.flowOn && f.waiting > 1;
    case MoreCommand::copyAllAsOneRow:
      return free && f.waiting > 0;
    case MoreCommand::destinationMode:
    case MoreCommand::capture:
      return free && f.flowOn;
    case MoreCommand::clearFlow:
      return free && f.total > 0;
    case MoreCommand::bringBack:
      return free && f.hasPrevious;
    case MoreCommand::openTavilune:
    case MoreCommand::settings:
    case MoreCommand::quit:
      return true;
  }
  // Reached only by a value that is none of the enumerators, as the switch has no default.
  return false;
}

bool isOn(MoreCommand command, const MoreMenuFacts& f) {
  if (command == MoreCommand::plainText) return f.plainText;
  if (command == MoreCommand::joinLines) return f.joinLines;
  return false;
}

// Commands that need the Flow on and copies waiting: their refusal says which is missing.
bool needsWaitingCopies(MoreCommand command) {
  // Destination Mode and Capture need only the Flow on, so when not busy they are refused only
  // with it off and get that message. Copy All as One Row is left out because it works with the
  // Flow off.
  switch (command) {
    case MoreCommand::pasteAll:
    case MoreCommand::pasteAllAs:
    case MoreCommand::fillForward:
    case MoreCommand::pasteWhatFits:
    case MoreCommand::destinationMode:
    case MoreCommand::capture:
      return true;
    default:
      return false;
  }
}

std::string withoutEllipsis(std::string_view text) {
  static constexpr std::string_view ellipsis = "…";
  std::string out(text);
  // The search resumes at the same place, since erasing moves the following text down to it.
  for (auto at = out.find(ellipsis); at != std::string::npos; at = out.find(ellipsis, at)) {
    out.erase(at, ellipsis.size());
  }
  return out;
}

}  // namespace

std::string_view rawValue(MoreCommand command) {
  return names[static_cast<std::size_t>(command)].raw;
}
std::string_view title(MoreCommand command) {
  return names[static_cast<std::size_t>(command)].title;
}

// Matches the raw name exactly, including case; the shown title is not accepted, and an unknown
// name gives none.
std::optional<MoreCommand> moreCommand(std::string_view raw) {
  for (MoreCommand command : allMoreCommands) {
    if (rawValue(command) == raw) return command;
  }
  return std::nullopt;
}

namespace MoreMenu {

const std::vector<std::vector<MoreCommand>> groups = {
    {MoreCommand::startOver, MoreCommand::reverseOrder},
    {MoreCommand::plainText, MoreCommand::joinLines},
    {MoreCommand::pasteAll, MoreCommand::pasteAllAs, MoreCommand::copyAllAsOneRow,
     MoreCommand::fillForward, MoreCommand::pasteWhatFits},
    {MoreCommand::destinationMode, MoreCommand::capture},
    {MoreCommand::clearFlow, MoreCommand::bringBack},
    {MoreCommand::openTavilune, MoreCommand::settings, MoreCommand::quit},
};

const Built& built() {
  // Made on the first call and shared afterwards, so callers may keep the reference.
  static const Built all(allMoreCommands.begin(), allMoreCommands.end());
  return all;
}

std::vector<std::vector<MoreMenuItem>> items(const MoreMenuFacts& facts, const Built& built) {
  std::vector<std::vector<MoreMenuItem>> rows;
  for (const auto& group : groups) {
    auto& out = rows.emplace_back();
    for (MoreCommand command : group) {
      // A command that is not built still gets its item, off and unticked, so the rows keep the
      // same shape for every set.
      const bool contained = built.contains(command);
      out.push_back(
          {command, contained && enabled(command, facts), contained && isOn(command, facts)});
    }
  }
  return rows;
}

std::optional<NotifNotice> refusal(MoreCommand command, const MoreMenuFacts& facts,
                                   const Built& built) {
  // None means there is nothing to explain: the command is not built, or it can run.
  if (!built.contains(command) || enabled(command, facts)) return std::nullopt;
  NotifNotice notice;
  // The title loses its ellipsis inside the sentence: "Fill Forward…" gives "Fill Forward did not
  // start".
  notice.title = withoutEllipsis(title(command)) + " did not start";
  // Asked first because being busy blocks a command whatever the other facts are; with the Flow
  // off as well, the busy message wins.
  if (facts.busy) {
    notice.message = KeyWords::busy;
  } else if (needsWaitingCopies(command)) {
    if (!facts.flowOn) {
      notice.message = KeyWords::flowOff;
    } else if (command == MoreCommand::pasteAllAs && facts.waiting == 1) {
      notice.message = "A shape takes two copies or more, and one waits.";
    } else {
      // The Flow is on here, so the missing part is the copies: Paste All with none waiting ends
      // here, and so does Paste All As.
      notice.message = KeyWords::nothingWaits;
    }
  } else {
    // Left for commands such as Start Over with nothing done, Reverse Order with fewer than two
    // copies waiting, or Bring Back with no previous Flow.
    notice.message = KeyWords::nothingToDo;
  }
  return notice;
}

}  // namespace MoreMenu
}  // namespace tavilune::kit
