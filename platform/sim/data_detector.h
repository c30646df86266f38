// The desktop's data detector: phone numbers by libphonenumber, links (their
// hosts checked by core's rules, their top-level domains by the public suffix
// list) and street addresses by scanners of their own.
#pragma once

#include "platform/data_detector.h"

namespace tavilune::platform::sim {

class DataDetector final : public platform::DataDetector {
 public:
  // `region`: the two-letter region numbers without a country code belong to.
  explicit DataDetector(std::string region = "US") : region_(std::move(region)) {}
  std::optional<DataDetectorMatch> firstMatch(std::string_view text) const override;

 private:
  std::string region_;
};

}  // namespace tavilune::platform::sim
