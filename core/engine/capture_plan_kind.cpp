// The capture plan turned into its exported form.
#include "core/engine/capture_plan_kind.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/overloaded.h"

namespace tavilune::core {

CapturePlanKind plan_capture(const std::vector<std::vector<std::string>>& items) {
  return std::visit(
      base::overloaded{
          [](ingest::capture_plan::OwnWrite own) -> CapturePlanKind { return own; },
          [](ingest::capture_plan::Confidential confidential) -> CapturePlanKind {
            return confidential;
          },
          [](const ingest::capture_plan::Read& read) -> CapturePlanKind {
            capture_plan_kind::Read out;
            out.reads.reserve(read.reads.size());
            for (const ingest::TypeRead& type : read.reads) {
              // A pasteboard never holds 2^32 items; an index past that stays
              // past every item rather than wrapping onto a real one.
              const auto item = static_cast<std::uint32_t>(
                  std::min<std::size_t>(type.item, std::numeric_limits<std::uint32_t>::max()));
              out.reads.push_back(TypeReadData{item, type.type_identifier});
            }
            return out;
          },
      },
      ingest::plan_capture(items));
}

}  // namespace tavilune::core
