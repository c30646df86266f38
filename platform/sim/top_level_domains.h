// The top-level domains a host written without a scheme may end in, read from
// a public suffix list.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace tavilune::platform::sim {

class TopLevelDomains {
 public:
  // The last label of every rule of a list in the public suffix list's
  // format, in lower case, with the ASCII form of each internationalized one.
  static TopLevelDomains fromList(std::string_view list);
  // The system's public suffix list, read once; none when it cannot be read.
  static const TopLevelDomains& system();

  // Whether a host's last label, in any case, is one of them.
  bool contains(std::string_view label) const;
  bool empty() const { return labels_.empty(); }

 private:
  std::unordered_set<std::string> labels_;
};

}  // namespace tavilune::platform::sim
