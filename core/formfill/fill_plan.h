// The fill plan of Destination Mode: the fields the person picked, paired by
// order with the copies that wait, and what stays the person's and why.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tavilune::core {

// A copy that waits in the Flow, listed in Flow order.
struct FillCopy {
  std::string id{};
  bool is_text = false;  // false for a file or a picture
  bool operator==(const FillCopy&) const = default;
};

enum class FillFieldNature { Text, Secure, NotText };

// A field the person picked, listed in the order the plan follows.
struct FillField {
  std::string id{};
  FillFieldNature nature = FillFieldNature::Text;
  bool operator==(const FillField&) const = default;
};

enum class FillForYou { NotText, Secure, NoCopy };

namespace fill_mark {
struct Fill {
  std::string copy_id{};
  uint32_t number = 0;  // the copy's place in the listed copies, from 1
  bool operator==(const Fill&) const = default;
};
struct ForYou {
  FillForYou why = FillForYou::NoCopy;
  bool operator==(const ForYou&) const = default;
};
}  // namespace fill_mark

using FillMark = std::variant<fill_mark::Fill, fill_mark::ForYou>;

struct FillRow {
  std::string field_id{};
  FillMark mark{};
  bool operator==(const FillRow&) const = default;
};

struct FillPlan {
  std::vector<FillRow> rows{};  // one per picked field, at most fill_max_fields()
  uint32_t to_fill = 0;
  uint32_t for_you = 0;
  uint32_t copies_left = 0;     // copies no field receives; they stay in the Flow
  uint32_t fields_dropped = 0;  // fields picked beyond the ceiling
  bool operator==(const FillPlan&) const = default;
};

// The most fields one fill takes.
uint32_t fill_max_fields();

FillPlan fill_plan(const std::vector<FillCopy>& copies, const std::vector<FillField>& fields);

}  // namespace tavilune::core
