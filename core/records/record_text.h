// What a record is called and how it reads on one line: its title, the name
// of a field, and a summary of whole values within a length.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/item/record_data.h"

namespace tavilune::core::records {

// The first field that is not blank, untrimmed; empty when all are blank.
std::string title(const RecordData& record);

// The name of the field at `index` when there is a non-empty one.
std::optional<std::string> name_of(const RecordData& record, std::size_t index);

// The non-blank fields with white space collapsed, joined with " · " while
// they fit in `max_characters`, then " · +" and how many were left out.
std::string summary(const RecordData& record, std::size_t max_characters);

}  // namespace tavilune::core::records
