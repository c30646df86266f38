// The health check's report: four rows saying whether each thing Tavilune
// needs works now, what that costs, and what to do, built from plain facts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/Environment/paste_access.h"
#include "kit/Environment/permission_names.h"
#include "kit/Environment/tier.h"

namespace tavilune::kit {

// One global shortcut as the check sees it.
struct HealthKey {
  // The case names are also the texts journalled for keys.
  enum class State : uint8_t { held, idle, taken, unset };

  std::string purpose{};
  std::optional<std::string> chord{};
  State state = State::unset;

  static std::string_view name(State state);
  friend bool operator==(const HealthKey&, const HealthKey&) = default;
};

// Everything one check read.
struct HealthFacts {
  bool accessibility = false;
  bool inputMonitoring = false;
  PasteAccess pasteAccess = PasteAccess::unavailable;
  bool pasteStepExists = false;
  PermissionNames names{};
  bool flowOn = false;
  int64_t waiting = 0;
  bool tapRunning = false;
  int64_t tapSwitchedOff = 0;
  std::optional<std::string> secureInputHolder{};
  bool watchRunning = false;
  std::vector<HealthKey> keys{};
  std::optional<bool> screenRecording{};

  Tier tier() const { return Tier(accessibility, inputMonitoring); }
  friend bool operator==(const HealthFacts&, const HealthFacts&) = default;
};

struct HealthReport {
  enum class Fix : uint8_t { checkPermissions, openShortcuts };

  struct Row {
    std::string id{};
    std::string name{};
    std::string state{};
    bool works = false;
    std::string what{};
    std::optional<std::string> cost{};
    std::optional<std::string> whatToDo{};
    std::optional<Fix> fix{};
    friend bool operator==(const Row&, const Row&) = default;
  };

  static constexpr std::string_view fine =
      "Tavilune read its own state: nothing was pasted, and nothing was sent anywhere. The report "
      "holds these results and nothing you copied.";

  std::string headline{};
  std::string lede{};
  std::vector<Row> rows{};

  explicit HealthReport(const HealthFacts& facts);

  std::vector<Row> failing() const;

  static std::string_view rawValue(Fix fix);
  static std::string_view title(Fix fix);
  static std::optional<Fix> fixFromRawValue(std::string_view raw);

  static std::string word(int64_t number);
  static std::string list(const std::vector<std::string>& items);
  static std::string screenRecording(const HealthFacts& facts);
  static Row keyboard(const HealthFacts& facts);
  static Row keys(const HealthFacts& facts);
  static Row permissions(const HealthFacts& facts);
  static Row copies(const HealthFacts& facts);

  // The fields of the "health.check" event, in order.
  static std::vector<std::pair<std::string, std::string>> journalFields(const HealthFacts& facts,
                                                                        const HealthReport& report);

  friend bool operator==(const HealthReport&, const HealthReport&) = default;
};

}  // namespace tavilune::kit
