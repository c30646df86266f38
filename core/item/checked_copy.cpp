// The byte work of taking a copy in, done once wherever the copy was read.
#include "core/item/checked_copy.h"

#include <algorithm>
#include <utility>

#include "core/item/confidentiality_markers.h"

namespace tavilune::core {

// Does the byte work once, so that stamping later only fills in fields. The marker test sees the
// list as read, before any type is taken out. learn_kind comes after the clean-ups, because
// canonicalising builds a fresh entry with no known kind. stamped leaves the representations
// alone, so that kind stays valid.
CheckedCopy CheckedCopy::of(std::vector<Representation> read) {
  CheckedCopy out;
  out.marked_ = std::any_of(read.begin(), read.end(), [](const Representation& r) {
    return sensitive_kind(r.type_identifier).has_value();
  });
  out.kept_ = ClipboardEntry::with_id({}, 0, read)
                  .without_internal_markers()
                  .without_auxiliary_icons()
                  .with_canonical_representations();
  out.kept_.learn_kind();
  out.read_ = std::move(read);
  return out;
}

ClipboardEntry CheckedCopy::stamped(std::string id, std::uint64_t created_at,
                                    std::optional<Source> source) const {
  ClipboardEntry entry = kept_;
  entry.id = std::move(id);
  entry.created_at = created_at;
  entry.source = std::move(source);
  return entry;
}

}  // namespace tavilune::core
