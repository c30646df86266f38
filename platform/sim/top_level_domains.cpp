#include "platform/sim/top_level_domains.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include <unicode/bytestream.h>
#include <unicode/idna.h>

#include "core/item/unicode_text.h"

namespace tavilune::platform::sim {
namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string lowered(std::string_view label) {
  return isAscii(label) ? core::ascii_lower(label) : core::lower_case(label, core::IllFormedBytes::Replace);
}

// The ASCII form ("xn--…") of an internationalized label; none when ICU cannot
// make one.
std::string asciiForm(const std::string& label) {
  UErrorCode status = U_ZERO_ERROR;
  static const std::unique_ptr<icu::IDNA> idna(icu::IDNA::createUTS46Instance(UIDNA_DEFAULT, status));
  if (!idna) return {};
  std::string out;
  icu::StringByteSink<std::string> sink(&out);
  icu::IDNAInfo info;
  idna->labelToASCII_UTF8(label, sink, info, status);
  if (U_FAILURE(status) || info.hasErrors()) return {};
  return out;
}

}  // namespace

TopLevelDomains TopLevelDomains::fromList(std::string_view list) {
  TopLevelDomains domains;
  // The list's rules come grouped by their last label, and most of its
  // lines are long comments: a comment is passed over without looking
  // inside it, and a rule ending in the label before it adds nothing.
  std::string_view previous;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find('\n', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view line = list.substr(start, end - start);
    start = end + 1;
    // A rule is the line up to its first white space; "//" starts a comment.
    if (line.starts_with("//")) continue;
    const auto blank = std::find_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    line = line.substr(0, static_cast<std::size_t>(blank - line.begin()));
    if (line.empty()) continue;
    const std::size_t dot = line.rfind('.');
    std::string_view last = dot == std::string_view::npos ? line : line.substr(dot + 1);
    if (last.starts_with('!')) last.remove_prefix(1);
    if (last.empty() || last == "*" || last == previous) continue;
    previous = last;
    std::string label = lowered(last);
    if (!isAscii(label)) {
      if (std::string form = asciiForm(label); !form.empty()) domains.labels_.insert(std::move(form));
    }
    domains.labels_.insert(std::move(label));
  }
  return domains;
}

const TopLevelDomains& TopLevelDomains::system() {
  static const TopLevelDomains domains = [] {
    std::ifstream file(TAVILUNE_PUBLIC_SUFFIX_LIST, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return fromList(text.str());
  }();
  return domains;
}

bool TopLevelDomains::contains(std::string_view label) const {
  return labels_.contains(lowered(label));
}

}  // namespace tavilune::platform::sim
