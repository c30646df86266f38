// The More commands: which exist, in which groups, which are enabled and
// checked for the facts of the moment, and why one does not start. Pure.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "kit/Interface/notif_notice.h"

namespace tavilune::kit {

enum class MoreCommand {
  startOver,
  reverseOrder,
  plainText,
  joinLines,
  pasteAll,
  pasteAllAs,
  copyAllAsOneRow,
  fillForward,
  pasteWhatFits,
  destinationMode,
  capture,
  clearFlow,
  bringBack,
  openTavilune,
  settings,
  quit,
};

inline constexpr std::array<MoreCommand, 16> allMoreCommands = {
    MoreCommand::startOver,       MoreCommand::reverseOrder,
    MoreCommand::plainText,       MoreCommand::joinLines,
    MoreCommand::pasteAll,        MoreCommand::pasteAllAs,
    MoreCommand::copyAllAsOneRow, MoreCommand::fillForward,
    MoreCommand::pasteWhatFits,   MoreCommand::destinationMode,
    MoreCommand::capture,         MoreCommand::clearFlow,
    MoreCommand::bringBack,       MoreCommand::openTavilune,
    MoreCommand::settings,        MoreCommand::quit};

// The identifier menu items and the journal carry.
std::string_view rawValue(MoreCommand command);
std::optional<MoreCommand> moreCommand(std::string_view raw);
std::string_view title(MoreCommand command);

struct MoreMenuFacts {
  bool flowOn = false;
  int64_t waiting = 0;
  int64_t total = 0;
  bool busy = false;
  int64_t done = 0;
  bool hasPrevious = false;
  bool plainText = false;
  bool joinLines = false;
};

struct MoreMenuItem {
  MoreCommand command;
  bool isEnabled = false;
  bool isOn = false;
  bool operator==(const MoreMenuItem&) const = default;
};

namespace KeyWords {
inline constexpr std::string_view busy =
    "Tavilune is filling or reading a window. Press the key again once it is done.";
inline constexpr std::string_view flowOff = "Flow is off. Turn it on, then press the key again.";
inline constexpr std::string_view nothingWaits = "No copy waits in the Flow.";
inline constexpr std::string_view nothingToDo = "There is nothing for it to do now.";
}  // namespace KeyWords

namespace MoreMenu {

using Built = std::set<MoreCommand>;

extern const std::vector<std::vector<MoreCommand>> groups;
// Every command: the application contains all of them.
const Built& built();

std::vector<std::vector<MoreMenuItem>> items(const MoreMenuFacts& facts, const Built& built);
std::optional<NotifNotice> refusal(MoreCommand command, const MoreMenuFacts& facts,
                                   const Built& built);

}  // namespace MoreMenu

}  // namespace tavilune::kit
