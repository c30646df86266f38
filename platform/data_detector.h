// Finds addresses, links and phone numbers in a text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune::platform {

struct DataDetectorMatch {
  enum class Kind { address, link, phoneNumber };
  Kind kind = Kind::link;
  // The matched range, in UTF-16 units as the platform's ranges are.
  std::size_t location = 0;
  std::size_t length = 0;
  // A link's address, with its scheme when it has one.
  std::optional<std::string> url;
  friend bool operator==(const DataDetectorMatch&, const DataDetectorMatch&) = default;
};

class DataDetector {
 public:
  virtual ~DataDetector() = default;
  // The first match in the text, if any; pure.
  virtual std::optional<DataDetectorMatch> firstMatch(std::string_view text) const = 0;
};

}  // namespace tavilune::platform
