// The capture plan as the application sees it: what to read of a new
// pasteboard content, with each read's item index as an unsigned 32-bit number.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/ingest/capture_plan.h"

namespace tavilune::core {

struct TypeReadData {
  std::uint32_t item = 0;  // 0-based, in pasteboard order
  std::string type_identifier;
  bool operator==(const TypeReadData&) const = default;
};

namespace capture_plan_kind {
// The answers without reads are the core's own.
using ingest::capture_plan::Confidential;
using ingest::capture_plan::OwnWrite;
struct Read {
  std::vector<TypeReadData> reads;
  bool operator==(const Read&) const = default;
};
}  // namespace capture_plan_kind

using CapturePlanKind = std::variant<capture_plan_kind::OwnWrite, capture_plan_kind::Confidential,
                                     capture_plan_kind::Read>;

// One entry per pasteboard item, each the types it declares in order. A free
// function: it touches no engine and takes no lock.
CapturePlanKind plan_capture(const std::vector<std::vector<std::string>>& items);

}  // namespace tavilune::core
