// Over libphonenumber's matcher, numbers valid for their region. Built as the
// module `PhoneNumbers` loads, never linked into the application.
#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <string>

#include "platform/sim/phone_numbers.h"

extern "C" __attribute__((visibility("default"))) bool tavilune_first_phone_number(
    std::string_view piece, const std::string& region, tavilune::platform::sim::PhoneNumberFound* found) {
  using i18n::phonenumbers::PhoneNumberMatch;
  using i18n::phonenumbers::PhoneNumberMatcher;
  using i18n::phonenumbers::PhoneNumberUtil;
  // At most this many tries over the piece: the matcher is far from linear.
  constexpr int kMostTries = 1000;
  PhoneNumberMatcher matcher(*PhoneNumberUtil::GetInstance(), std::string(piece), region, PhoneNumberMatcher::VALID,
                             kMostTries);
  if (!matcher.HasNext()) return false;
  PhoneNumberMatch match;
  if (!matcher.Next(&match)) return false;
  const auto begin = static_cast<std::size_t>(match.start());
  *found = {begin, begin + match.raw_string().size()};
  return true;
}
