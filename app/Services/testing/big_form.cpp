/*
 * Builds a simulated form of a requested size, with one text field per row and nested groups
 * filling up the element count. The number of rows comes from the fields, the padding from what
 * the rows leave over, shared evenly among them. A field is tied to its label by the label's text.
 */
#include "app/Services/testing/big_form.h"

#include <algorithm>

namespace tavilune::app::testing {

using platform::sim::FormElement;

platform::sim::TextApps::Form bigForm(const std::string& name, int fields, int elements) {
  // The search field is one of the fields, so 1 or fewer leaves the web area without rows.
  const int rows = std::max(fields - 1, 0);
  // Window, toolbar, search field, web area; five a row (row, two cells, label, field).
  const int padding = std::max(elements - 4 - rows * 5, 0);
  // Integer division drops the remainder: 10 fields and 100 elements give 9 rows, 51 padding
  // elements and 5 per row, so 94 elements in all.
  const int padPerRow = rows > 0 ? padding / rows : 0;
  std::vector<FormElement> content;
  for (int i = 1; i <= rows; ++i) {
    const double top = 10.0 + i * 30.0;
    const std::string label = "Label " + std::to_string(i);
    FormElement field = FormElement::textField("Field " + std::to_string(i), {150, top, 200, 24});
    field.labelledBy = label;
    FormElement labelCell = FormElement::cell({10, top, 130, 24}, {FormElement::staticText(label, {10, top, 130, 24})});
    FormElement fieldCell = FormElement::cell({150, top, 200, 24}, {field});
    // Padding as nested groups beside the row: elements the walk must visit.
    FormElement pad = FormElement::group({360, top, 20, 24}, {});
    FormElement* inner = &pad;
    for (int p = 1; p < padPerRow; ++p) {
      inner->children.push_back(FormElement::group({360, top, 20, 24}, {}));
      // Each group gets a single child, so the pointer stays valid while the chain deepens.
      inner = &inner->children.back();
    }
    std::vector<FormElement> cells{labelCell, fieldCell};
    if (padPerRow > 0) cells.push_back(pad);
    content.push_back(FormElement::row({0, top, 400, 30}, std::move(cells)));
  }
  const double height = 80.0 + rows * 30.0;
  return platform::sim::TextApps::Form{
      .name = name,
      .version = "1.0",
      .windows = {{.title = name,
                   .frame = {40, 40, 600, height},
                   .elements = {FormElement::toolbar(
                                    {0, 0, 600, 30},
                                    {FormElement::searchField("Search", {400, 4, 150, 22})}),
                                FormElement::webArea({0, 30, 600, height - 30}, std::move(content))}}},
  };
}

}  // namespace tavilune::app::testing
