// Who may propose which copy goes into which field of a read form (the
// remembered forms); without a proposal the fill pairs by order.
#pragma once

#include <optional>
#include <vector>

#include "kit/Destination/form_copy.h"
#include "kit/Destination/form_pairing.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/form_window.h"

namespace tavilune::kit {

class FormMatching {
 public:
  virtual ~FormMatching() = default;
  virtual std::optional<std::vector<FormPairing>> pairings(const std::vector<FormCopy>& copies,
                                                           const std::vector<FormField>& fields,
                                                           const FormWindow& window) = 0;
};

}  // namespace tavilune::kit
