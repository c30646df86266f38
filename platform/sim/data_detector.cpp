#include "platform/sim/data_detector.h"

#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <regex>
#include <vector>

namespace tavilune::platform::sim {

namespace {

// UTF-16 length of the UTF-8 bytes [0, bytes).
std::size_t utf16Units(std::string_view text, std::size_t bytes) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += (c >= 0xF0) ? 2 : 1;      // four-byte sequences need a surrogate pair
  }
  return units;
}

struct Found {
  std::size_t begin = 0;  // bytes
  std::size_t end = 0;
  DataDetectorMatch::Kind kind = DataDetectorMatch::Kind::link;
  std::optional<std::string> url;
};

std::optional<Found> phone(std::string_view text, const std::string& region) {
  using i18n::phonenumbers::PhoneNumberMatch;
  using i18n::phonenumbers::PhoneNumberMatcher;
  using i18n::phonenumbers::PhoneNumberUtil;
  PhoneNumberMatcher matcher(*PhoneNumberUtil::GetInstance(), std::string(text), region,
                             PhoneNumberMatcher::VALID, 1000);
  if (!matcher.HasNext()) return std::nullopt;
  PhoneNumberMatch match;
  if (!matcher.Next(&match)) return std::nullopt;
  const auto begin = static_cast<std::size_t>(match.start());
  return Found{begin, begin + match.raw_string().size(), DataDetectorMatch::Kind::phoneNumber, {}};
}

std::optional<Found> link(std::string_view text) {
  static const std::regex withScheme(R"((https?|ftp)://[^\s<>"]+|mailto:[^\s<>"]+@[^\s<>"]+)",
                                     std::regex::icase);
  static const std::regex bare(
      R"((www\.)?[A-Za-z0-9][A-Za-z0-9-]*(\.[A-Za-z0-9-]+)*\.(com|org|net|edu|gov|io|dev|app|de|fr|uk|ch|nl|eu|co)(/[^\s<>"]*)?)",
      std::regex::icase);
  const std::string s(text);
  std::smatch a, b;
  const bool hasA = std::regex_search(s, a, withScheme);
  const bool hasB = std::regex_search(s, b, bare);
  if (hasA && (!hasB || a.position(0) <= b.position(0))) {
    const auto begin = static_cast<std::size_t>(a.position(0));
    return Found{begin, begin + static_cast<std::size_t>(a.length(0)), DataDetectorMatch::Kind::link, a.str(0)};
  }
  if (hasB) {
    const auto begin = static_cast<std::size_t>(b.position(0));
    // A bare domain inside an e-mail address is not a link of its own.
    if (begin > 0 && s[begin - 1] == '@') return std::nullopt;
    return Found{begin, begin + static_cast<std::size_t>(b.length(0)), DataDetectorMatch::Kind::link,
                 "http://" + b.str(0)};
  }
  return std::nullopt;
}

std::optional<Found> address(std::string_view text) {
  // A house number, street words ending in a street kind, then optionally
  // a town, a state and a postal code.
  static const std::regex street(
      R"(\d{1,6}[A-Za-z]?\s+([A-Za-z][A-Za-z.'-]*\s+){0,4}(Street|St\.?|Avenue|Ave\.?|Road|Rd\.?|Boulevard|Blvd\.?|Lane|Ln\.?|Drive|Dr\.?|Way|Court|Ct\.?|Place|Pl\.?|Loop|Square|Sq\.?)(,?\s+[A-Z][A-Za-z .'-]*?)?(,\s*[A-Z]{2})?(\s+\d{5}(-\d{4})?)?(?=$|[\s,.;]))");
  const std::string s(text);
  std::smatch m;
  if (!std::regex_search(s, m, street)) return std::nullopt;
  const auto begin = static_cast<std::size_t>(m.position(0));
  return Found{begin, begin + static_cast<std::size_t>(m.length(0)), DataDetectorMatch::Kind::address, {}};
}

}  // namespace

std::optional<DataDetectorMatch> DataDetector::firstMatch(std::string_view text) const {
  std::optional<Found> best;
  for (auto found : {address(text), link(text), phone(text, region_)}) {
    if (!found) continue;
    if (!best || found->begin < best->begin || (found->begin == best->begin && found->end > best->end))
      best = found;
  }
  if (!best) return std::nullopt;
  const std::size_t location = utf16Units(text, best->begin);
  return DataDetectorMatch{best->kind, location, utf16Units(text, best->end) - location, best->url};
}

}  // namespace tavilune::platform::sim
