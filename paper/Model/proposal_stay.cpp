#include "paper/Model/proposal_stay.h"

namespace tavilune::paper {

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
