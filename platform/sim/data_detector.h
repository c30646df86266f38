// The desktop's data detector: phone numbers by libphonenumber (in a module
// opened on the first text that could hold one), links (their hosts checked
// by core's rules, their top-level domains by the public suffix list) and
// street addresses by scanners of their own.
#pragma once

#include <memory>

#include "platform/data_detector.h"
#include "platform/executor.h"
#include "platform/sim/phone_numbers.h"

namespace tavilune::platform::sim {

class DataDetector final : public platform::DataDetector {
 public:
  // `region`: the two-letter region numbers without a country code belong to.
  // Phone numbers by the module beside the executable, shared by every
  // detector so made.
  explicit DataDetector(std::string region = "US");
  // Phone numbers by `phoneNumbers`, which is not null.
  DataDetector(std::string region, std::shared_ptr<const PhoneNumbers> phoneNumbers);
  std::optional<DataDetectorMatch> firstMatch(std::string_view text) const override;

  // Reads the link rules (the public suffix list, a millisecond or two of
  // reading) now, or on `queue`, so the first text that could hold a link,
  // named on the main thread, finds them read.
  static void readLinkRules();
  static void readAheadOn(Queue& queue);

 private:
  std::string region_;
  std::shared_ptr<const PhoneNumbers> phoneNumbers_;
};

}  // namespace tavilune::platform::sim
