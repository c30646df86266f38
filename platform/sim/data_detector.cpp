#include "platform/sim/data_detector.h"

#include <vector>

#include "base/check.h"
#include "platform/sim/link_finder.h"
#include "platform/sim/top_level_domains.h"
#include "platform/sim/street_address_finder.h"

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

std::optional<Found> phoneIn(std::string_view piece, std::size_t offset, const std::string& region,
                             const PhoneNumbers& numbers) {
  const auto found = numbers.first(piece, region);
  if (!found) return std::nullopt;
  return Found{offset + found->begin, offset + found->end, DataDetectorMatch::Kind::phoneNumber, {}};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// What a phone number is written with.
bool isPhoneChar(char c) {
  switch (c) {
    case ' ': case '\t': case '+': case '-': case '.': case '(': case ')': case '/': return true;
    default: return isDigit(c);
  }
}

// The longest piece of a run handed to the phone matcher at once, which is
// far from linear over long texts; a piece ends at white space where it can.
constexpr std::size_t mostPhonePiece = 64;
// Fewer digits make no number anywhere.
constexpr std::size_t fewestPhoneDigits = 3;
// No number is written with more digits in a row: an international prefix, a
// country code and the longest national number. A longer run is no part of
// one, and the matcher is slowest over such runs.
constexpr std::size_t mostPhoneDigitsInARow = 25;

// The end of the run of digits starting at `at`.
std::size_t digitsEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

// The first phone number starting before `before`: the matcher reads only the
// runs of phone characters that hold enough digits, each with the character
// on either side so it still sees what a number stands next to.
std::optional<Found> phone(std::string_view text, std::size_t before, const std::string& region,
                           const PhoneNumbers& numbers) {
  for (std::size_t i = 0; i < text.size() && i < before;) {
    if (!isPhoneChar(text[i])) {
      ++i;
      continue;
    }
    if (isDigit(text[i]) && (i == 0 || !isDigit(text[i - 1]))) {
      const std::size_t digitsTo = digitsEnd(text, i);
      if (digitsTo - i > mostPhoneDigitsInARow) {
        i = digitsTo;
        continue;
      }
    }
    std::size_t end = i;
    std::size_t digits = 0;
    bool beforeLongDigits = false;
    while (end < text.size() && isPhoneChar(text[end]) && end - i < mostPhonePiece) {
      if (isDigit(text[end]) && end > i && !isDigit(text[end - 1]) &&
          digitsEnd(text, end) - end > mostPhoneDigitsInARow) {
        beforeLongDigits = true;
        break;
      }
      digits += isDigit(text[end]) ? 1 : 0;
      ++end;
    }
    if (!beforeLongDigits && end < text.size() && isPhoneChar(text[end])) {
      // Only within the piece: a run without white space would otherwise be
      // searched back to its start for every piece of it.
      std::size_t space = end;
      while (space > i + 1 && text[space - 1] != ' ' && text[space - 1] != '\t') --space;
      if (space > i + 1) end = space;
    }
    if (digits >= fewestPhoneDigits) {
      const auto continues = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
      };
      std::size_t from = i;
      if (from > 0) {
        --from;
        while (from > 0 && continues(from)) --from;
      }
      std::size_t to = end;
      if (to < text.size()) {
        ++to;
        while (to < text.size() && continues(to)) ++to;
      }
      if (auto found = phoneIn(text.substr(from, to - from), from, region, numbers)) return found;
    }
    i = end;
  }
  return std::nullopt;
}

std::optional<Found> link(std::string_view text) {
  auto found = firstLink(text, TopLevelDomains::system());
  if (!found) return std::nullopt;
  return Found{found->begin, found->end, DataDetectorMatch::Kind::link, std::move(found->url)};
}

std::optional<Found> address(std::string_view text) {
  const auto found = firstStreetAddress(text);
  if (!found) return std::nullopt;
  return Found{found->begin, found->end, DataDetectorMatch::Kind::address, {}};
}

// Shared by every detector made without its own, so the module is sought
// once; never destroyed, as the module stays open.
std::shared_ptr<const PhoneNumbers> besideTheExecutable() {
  static const auto* numbers = new std::shared_ptr<const PhoneNumbers>(std::make_shared<PhoneNumbers>());
  return *numbers;
}

}  // namespace

DataDetector::DataDetector(std::string region) : DataDetector(std::move(region), besideTheExecutable()) {}

DataDetector::DataDetector(std::string region, std::shared_ptr<const PhoneNumbers> phoneNumbers)
    : region_(std::move(region)), phoneNumbers_(std::move(phoneNumbers)) {
  TAVILUNE_CHECK(phoneNumbers_ != nullptr);
}

void DataDetector::readLinkRules() { TopLevelDomains::system(); }

void DataDetector::readAheadOn(Queue& queue) { queue.post(readLinkRules); }

std::optional<DataDetectorMatch> DataDetector::firstMatch(std::string_view text) const {
  std::optional<Found> best;
  const auto consider = [&best](std::optional<Found> found) {
    if (!found) return;
    if (!best || found->begin < best->begin || (found->begin == best->begin && found->end > best->end))
      best = std::move(found);
  };
  consider(address(text));
  consider(link(text));
  // A phone number is looked for only where it would come first.
  consider(phone(text, best ? best->begin + 1 : text.size(), region_, *phoneNumbers_));
  if (!best) return std::nullopt;
  const std::size_t location = utf16Units(text, best->begin);
  return DataDetectorMatch{best->kind, location, utf16Units(text, best->end) - location, best->url};
}

}  // namespace tavilune::platform::sim
