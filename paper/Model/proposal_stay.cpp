/*
 * Turns a proposal stay into its stored text and its label, and back from the stored text alone.
 * The label is for show: "4 seconds" given to fromRawValue reads as no choice.
 */
#include "paper/Model/proposal_stay.h"

#include "paper/Model/choice.h"

namespace tavilune::paper {

std::optional<ProposalStay> ProposalStay::fromRawValue(std::string_view raw) {
  return choiceFromRaw<ProposalStay>(raw);
}

std::string_view ProposalStay::rawValue() const {
  switch (value_) {
    case fourSeconds:
      return "fourSeconds";
    case eightSeconds:
      return "eightSeconds";
    case untilIAnswer:
      return "untilIAnswer";
  }
  return {};
}

std::string_view ProposalStay::title() const {
  switch (value_) {
    case fourSeconds:
      return "4 seconds";
    case eightSeconds:
      return "8 seconds";
    case untilIAnswer:
      return "Until I answer";
  }
  return {};
}

}  // namespace tavilune::paper
