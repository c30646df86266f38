// The small key cap on a field's top edge: which copy goes into the field (a
// number or a kind's glyph), and by its face the field's fate: raised while
// it waits or will be filled, pressed down once the paste went in (with a
// check once confirmed), hollow when it is left to the person.
#pragma once

#include <variant>

#include "kit/Destination/form_mark.h"
#include "kit/Destination/form_metrics.h"
#include "ui/node.h"

namespace tavilune::kit {

struct FieldCap {
  struct Down {
    bool checked = false;
    friend bool operator==(const Down&, const Down&) = default;
  };
  struct Up {
    friend bool operator==(const Up&, const Up&) = default;
  };
  struct Hollow {
    friend bool operator==(const Hollow&, const Hollow&) = default;
  };
  using Face = std::variant<Down, Up, Hollow>;

  Face face;
  FormMark::Legend legend;
  FormMetrics metrics;

  FieldCap(Face f, FormMark::Legend l, FormMetrics m) : face(f), legend(l), metrics(std::move(m)) {}
  // Exactly `cap` square; the mark that carries it speaks for it.
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const FieldCap&, const FieldCap&) = default;

 private:
  ui::Node legendView(ui::RGBA ink, bool checked) const;
};

}  // namespace tavilune::kit
