// What to read of a new pasteboard content, decided from the type identifiers
// each item declares: our own write, a content marked not to store, or the reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavilune::core {

// The type our pasteboard writer adds to each of its writes, so that they are never
// taken for copies.
inline constexpr std::string_view kOwnWriteMarker = "com.tavilune.own-write";

enum class ConfidentialKind { Concealed, Temporary };

// Concealed when any type is a concealed marker; Temporary for a transient or
// auto-generated one; none without markers.
std::optional<ConfidentialKind> confidential_kind(const std::vector<std::string>& types);

namespace ingest {

struct TypeRead {
  std::size_t item = 0;  // 0-based, in pasteboard order
  std::string type_identifier;
  bool operator==(const TypeRead&) const = default;
};

namespace capture_plan {
struct OwnWrite {
  bool operator==(const OwnWrite&) const = default;
};
struct Confidential {
  std::vector<std::string> markers;  // each once, in the order first met
  bool operator==(const Confidential&) const = default;
};
struct Read {
  std::vector<TypeRead> reads;
  bool operator==(const Read&) const = default;
};
}  // namespace capture_plan

using CapturePlan =
    std::variant<capture_plan::OwnWrite, capture_plan::Confidential, capture_plan::Read>;

// One entry per pasteboard item, each the types it declares in order.
CapturePlan plan_capture(const std::vector<std::vector<std::string>>& items);

}  // namespace ingest
}  // namespace tavilune::core
