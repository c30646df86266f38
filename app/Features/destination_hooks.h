// What Destination Mode asks of, and tells, whoever knows the forms it has
// filled before (the remembered forms). Every hook is optional: an empty one
// is skipped and the mode goes on by itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/form_filled.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/form_window.h"
#include "kit/Interface/item_kind.h"
#include "kit/Interface/notif_content.h"

namespace tavilune::app {

struct DestinationHooks {
  // After each read of a window's fields: the fields to pick at once, in
  // that order, or none to leave the picking to the person.
  std::function<std::optional<std::vector<kit::FormField>>(const std::vector<kit::FormField>& fields,
                                                           const kit::FormWindow& window)>
      recognizes;
  // Each time the plan is worded: the bar content to show in place of the
  // mode's own, or none to keep it.
  std::function<std::optional<kit::NotifContent>(const kit::NotifContent& own, int toFill, int forYou)>
      planSays;
  // For a picked field without a copy: the kind of the copy it waits for, or
  // none when it waits for nothing.
  std::function<std::optional<kit::ItemKind>(const std::string& fieldID)> stillToCopy;
  // When a fill run has finished.
  std::function<void(const FormFilled& filled)> onFilled;
  // Each time the mode ends, with its leave reason.
  std::function<void(const std::string& reason)> onLeft;
};

}  // namespace tavilune::app
