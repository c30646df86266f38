// One field read off another application's window: the reader's id for it,
// where it stands, what it is for a paste and what identifies it again.
#pragma once

#include <string>

#include "base/enum_names.h"
#include "core/formfill/fill_plan.h"
#include "kit/Destination/destination_field_fingerprint.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct FormField {
  // What the field is for a paste: only text is ever filled; a secure field's
  // text is never read. The fill plan takes the same value.
  using Nature = core::FillFieldNature;
  static constexpr base::EnumNames<Nature, 3> natureNames{{{
      {Nature::Text, "text"},
      {Nature::Secure, "secure"},
      {Nature::NotText, "notText"},
  }}};

  std::string id{};  // "f" and a counting number, kept while the reader remembers the element
  // In the window's accessibility screen coordinates (`FormWindow::frame`).
  ui::Rect frame{};
  Nature nature = Nature::Text;
  DestinationFieldFingerprint fingerprint{};
  bool multiline = false;
  // Part of the page's own content: inside a web area when the window shows
  // one, else outside its toolbars and menu bars.
  bool isInPage = false;

  friend bool operator==(const FormField&, const FormField&) = default;
};

}  // namespace tavilune::kit
