/*
 * Lists the offered clearing times and words a time in the largest unit that fits.
 */
#include "paper/Model/idle_clear.h"

namespace tavilune::paper {

const std::vector<IdleClear>& IdleClear::standard() {
  static const std::vector<IdleClear> choices = {{900}, {3600}, {14400}, {86400}, {std::nullopt}};
  return choices;
}

std::string IdleClear::title() const {
  constexpr int64_t hour = 3600;
  constexpr int64_t day = 86400;
  if (!seconds) return "Never";
  const int64_t s = *seconds;
  if (s < hour) return std::to_string(s / 60) + " minutes";
  // The singular covers a whole range: 3600 to 7199 seconds give "1 hour", and 7200 gives "2
  // hours".
  if (s < 2 * hour) return "1 hour";
  if (s < day) return std::to_string(s / hour) + " hours";
  if (s < 2 * day) return "1 day";
  return std::to_string(s / day) + " days";
}

}  // namespace tavilune::paper
