// Pairs picked fields with waiting copies purely by order: the n-th field that
// takes text receives the n-th copy that is text.
#include "core/formfill/fill_plan.h"

#include <algorithm>

namespace tavilune::core {

uint32_t fill_max_fields() {
  return 20;
}

FillPlan fill_plan(const std::vector<FillCopy>& copies, const std::vector<FillField>& fields) {
  FillPlan plan;
  const size_t ceiling = fill_max_fields();
  const size_t taken = std::min(fields.size(), ceiling);
  size_t cursor = 0;  // the next copy not yet passed over
  for (size_t i = 0; i < taken; ++i) {
    const FillField& field = fields[i];
    FillRow row{.field_id = field.id, .mark = fill_mark::ForYou{FillForYou::NoCopy}};
    switch (field.nature) {
      case FillFieldNature::NotText:
        row.mark = fill_mark::ForYou{FillForYou::NotText};
        break;
      case FillFieldNature::Secure:
        row.mark = fill_mark::ForYou{FillForYou::Secure};
        break;
      case FillFieldNature::Text:
        // Copies that are not text are passed over for good.
        while (cursor < copies.size() && !copies[cursor].is_text) ++cursor;
        if (cursor < copies.size()) {
          row.mark = fill_mark::Fill{.copy_id = copies[cursor].id,
                                     .number = static_cast<uint32_t>(cursor + 1)};
          ++cursor;
          ++plan.to_fill;
        }
        break;
    }
    plan.rows.push_back(std::move(row));
  }
  plan.for_you = static_cast<uint32_t>(plan.rows.size()) - plan.to_fill;
  plan.copies_left = static_cast<uint32_t>(copies.size() - plan.to_fill);
  plan.fields_dropped = static_cast<uint32_t>(fields.size() - taken);
  return plan;
}

}  // namespace tavilune::core
