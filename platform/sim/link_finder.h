// The first link in a text, as a person's system finds one: a web or mail
// address with its scheme, a bare host ending in a known top-level domain, or
// an e-mail address; in one pass, each byte looked at a few times at most.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sim/top_level_domains.h"

namespace tavilune::platform::sim {

struct FoundLink {
  std::size_t begin = 0;  // bytes
  std::size_t end = 0;
  // With its scheme: "http://" before a bare host, "mailto:" before an e-mail address.
  std::string url;
  friend bool operator==(const FoundLink&, const FoundLink&) = default;
};

// A link starts and ends at a word's edge; punctuation after it that ends the
// sentence (.,;:!?'") and closing brackets it did not open stay out of it.
std::optional<FoundLink> firstLink(std::string_view text, const TopLevelDomains& domains);

}  // namespace tavilune::platform::sim
