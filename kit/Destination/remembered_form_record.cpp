/*
 * Builds the record of a remembered form and picks out the fields that can be filled again.
 */
#include "kit/Destination/remembered_form_record.h"

#include <utility>

namespace tavilune::kit {

// The nature goes in as its name, the same text takesText() compares with.
RememberedFormRecord::Field::Field(DestinationFieldFingerprint fingerprint_, FormField::Nature nature_,
                                   std::optional<FitKind> kind_, std::optional<FitShape> shape_)
    : fingerprint(std::move(fingerprint_)),
      nature(FormField::natureNames.name(nature_)),
      kind(kind_),
      shape(shape_) {}

// With the fraction floored away here, a date written to the file and read back compares equal to
// this one.
RememberedFormRecord::RememberedFormRecord(std::string id_, std::string name_, std::string appName_,
                                           std::string bundleID_, Time remembered_,
                                           std::vector<Field> fields_,
                                           std::vector<DestinationFieldFingerprint> others_)
    : id(std::move(id_)),
      name(std::move(name_)),
      appName(std::move(appName_)),
      bundleID(std::move(bundleID_)),
      remembered(std::chrono::floor<std::chrono::seconds>(remembered_)),
      fields(std::move(fields_)),
      others(std::move(others_)) {}

// Returns copies, so changing them leaves the record as it is. Empty when no field qualifies.
std::vector<RememberedFormRecord::Field> RememberedFormRecord::filled() const {
  std::vector<Field> out;
  for (const Field& field : fields) {
    if (field.kind && field.takesText()) out.push_back(field);
  }
  return out;
}

}  // namespace tavilune::kit
