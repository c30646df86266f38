/*
 * Builds the simulated window that another application shows for a launch step, as elements with
 * frames in points. shownForm picks the contents by launch.shows: labelled rows from formOf, one
 * table from tableOf, or lines of text or drawn images, with plain fields after them. lineAt
 * places lines and cells, while formOf does its own spacing and hands back the height the window
 * needs. Nothing is kept between calls.
 */
#include "app/Scenario/scenario_shown_form.h"

#include <algorithm>

namespace tavilune::app::scenario {

namespace {

using platform::sim::FormElement;
using Shows = Launch::Shows;

constexpr double lineHeight = 24;
constexpr double margin = 24;
constexpr double width = 600;

platform::Rect lineAt(std::size_t line, double left, double across) {
  return {left, margin + lineHeight * static_cast<double>(line), across, lineHeight};
}

// Rows of `columns` cells, the texts filling them row by row.
FormElement tableOf(const Launch& launch) {
  // At least one column, since 0 would divide by zero below and keep the row loop from advancing.
  const std::size_t columns = static_cast<std::size_t>(std::max(1, launch.columns));
  const double across = (width - 2 * margin) / static_cast<double>(columns);
  std::vector<FormElement> rows;
  for (std::size_t first = 0; first < launch.texts.size(); first += columns) {
    const std::size_t row = first / columns;
    std::vector<FormElement> cells;
    // The second test lets the last row run short: five texts in two columns give rows of 2, 2 and
    // 1 cells.
    for (std::size_t column = 0; column < columns && first + column < launch.texts.size(); ++column) {
      // Two columns are (600 - 48) / 2 = 276 wide, so their cells start at 24 and 300.
      const platform::Rect frame = lineAt(row, margin + across * static_cast<double>(column), across);
      cells.push_back(FormElement::cell(frame, {FormElement::staticText(launch.texts[first + column], frame)}));
    }
    rows.push_back(FormElement::row(lineAt(row, margin, width - 2 * margin), std::move(cells)));
  }
  const double height = lineHeight * static_cast<double>(rows.size());
  return FormElement{.role = "AXTable", .frame = {margin, margin, width - 2 * margin, height}, .children = rows};
}

// A form's rows 36 points apart: each label on the left, linked to the
// control beside it; a text area three lines high.
std::vector<FormElement> formOf(const Launch& launch, double& bottom) {
  using Kind = Launch::FormRow::Kind;
  constexpr double labelWidth = 120, gap = 12, fieldWidth = 360, fieldHeight = 24, rowGap = 12;
  std::vector<FormElement> elements;
  double y = margin;
  for (const Launch::FormRow& row : launch.form) {
    const double height = row.kind == Kind::area ? 3 * fieldHeight : fieldHeight;
    const platform::Rect label{margin, y, labelWidth, fieldHeight};
    const platform::Rect frame{margin + labelWidth + gap, y, fieldWidth, height};
    y += height + rowGap;
    // A check box carries its own name, so it gets no separate label and no link to one.
    if (row.kind == Kind::box) {
      elements.push_back(FormElement::checkBox(row.name, frame));
      continue;
    }
    elements.push_back(FormElement::staticText(row.name, label));
    FormElement field = [&] {
      switch (row.kind) {
        case Kind::secure: return FormElement::secureField(row.name, frame);
        case Kind::area: return FormElement::textArea(row.name, frame);
        case Kind::search: return FormElement::searchField(row.name, frame);
        case Kind::combo: return FormElement::comboBox(row.name, frame);
        case Kind::menu: return FormElement::popUpButton(row.name, frame);
        case Kind::text:
        case Kind::box: break;
      }
      return FormElement::textField(row.name, frame);
    }();
    field.labelledBy = row.name;
    // A menu drops its title and is tied to its name by the link to the label.
    if (row.kind == Kind::menu) field.title.reset();
    elements.push_back(std::move(field));
  }
  // The last row's gap gives way to the bottom margin: one text row leaves y at 60, and 60 + 24 -
  // 12 = 72.
  bottom = y + margin - rowGap;
  return elements;
}

}  // namespace

platform::sim::TextApps::Form shownForm(const Launch& launch) {
  if (launch.shows == Shows::form) {
    double height = 0;
    // formOf must run before the window is built, because it sets the height used in the frame.
    std::vector<FormElement> elements = formOf(launch, height);
    return platform::sim::TextApps::Form{
        .name = launch.app,
        .windows = {{.title = launch.app, .frame = {200, 150, width, height}, .elements = std::move(elements)}},
        .dark = launch.dark,
    };
  }
  std::vector<FormElement> elements;
  if (launch.shows == Shows::table) {
    elements.push_back(tableOf(launch));
  } else {
    for (std::size_t i = 0; i < launch.texts.size(); ++i) {
      const platform::Rect frame = lineAt(i, margin, width - 2 * margin);
      if (launch.shows == Shows::pictureTexts) {
        // A picture: the text is drawn, and accessibility sees only an image.
        elements.push_back(FormElement{.role = "AXImage", .frame = frame, .drawnText = launch.texts[i]});
        continue;
      }
      FormElement text = FormElement::staticText(launch.texts[i], frame);
      // Goes with manualAccessibility below: these texts stay unpublished at first, and the
      // application starts with its switch off.
      text.unpublished = launch.shows == Shows::textsWhenAsked;
      elements.push_back(std::move(text));
    }
  }
  for (const std::string& field : launch.fields) {
    elements.push_back(FormElement::textField(field, lineAt(elements.size(), margin, width / 2)));
  }
  return platform::sim::TextApps::Form{
      .name = launch.app,
      .windows = {{.title = launch.app, .frame = {200, 150, width, 400}, .elements = std::move(elements)}},
      // An application that publishes only when asked answers the first switch.
      .manualAccessibility = launch.shows == Shows::textsWhenAsked ? platform::sim::TextApps::Switch::off
                                                                   : platform::sim::TextApps::Switch::missing,
      .dark = launch.dark,
  };
}

}  // namespace tavilune::app::scenario
