// The small vocabularies of the open pile: the actions of an opened card,
// the commands of the lid and the separators of the split chooser.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/Interface/pile_item.h"

namespace tavilune::kit {

enum class CardAction {
  setAsNext,
  split,
  copyFilePath,
  revealInFinder,
  addItsLink,
  remove,
  redoRecord,
  skipRecord,
};

inline constexpr std::array<CardAction, 8> kAllCardActions = {
    CardAction::setAsNext,      CardAction::split,      CardAction::copyFilePath,
    CardAction::revealInFinder, CardAction::addItsLink, CardAction::remove,
    CardAction::redoRecord,     CardAction::skipRecord};

std::string_view rawValue(CardAction action);
std::optional<CardAction> cardActionFromRaw(std::string_view raw);
std::string_view title(CardAction action);
// The actions an opened card offers, in order: a record's by its state,
// any other copy's by what it is.
std::vector<CardAction> offeredActions(const PileItem& item);

enum class LidCommand { pasteAll, fillForward, destinationMode };

inline constexpr std::array<LidCommand, 3> kAllLidCommands = {
    LidCommand::pasteAll, LidCommand::fillForward, LidCommand::destinationMode};

std::string_view rawValue(LidCommand command);
std::optional<LidCommand> lidCommandFromRaw(std::string_view raw);
std::string_view title(LidCommand command);
// The title without its ellipsis.
std::string_view name(LidCommand command);
// The commands the lid offers, in order; the layout is handed the list.
std::vector<LidCommand> listedLidCommands();

enum class SplitAt { line, tab, comma };

inline constexpr std::array<SplitAt, 3> kAllSplitAts = {SplitAt::line, SplitAt::tab,
                                                        SplitAt::comma};

std::string_view rawValue(SplitAt at);
std::optional<SplitAt> splitAtFromRaw(std::string_view raw);
std::string_view title(SplitAt at);
std::string_view separator(SplitAt at);

}  // namespace tavilune::kit
