// The world of the fill's tests: a form in another application's window,
// read by the application's own reader, with copies in the Flow and the
// real paste chain, the field executor, the restore and the fill
// coordinator run on virtual time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/testing/paste_world.h"
#include "platform/sim/text_apps.h"

namespace tavilune::app::testing {

struct FillWorld : PasteWorld {
  static constexpr const char* appName = "Shop";

  // A window of the given elements, the form's application in front.
  static platform::sim::TextApps::Form form(std::vector<platform::sim::FormElement> elements);
  // Three text fields "Name", "Email", "City", one under the other.
  static std::vector<platform::sim::FormElement> threeFields();

  explicit FillWorld(platform::sim::TextApps::Form shown = form(threeFields()));

  // A text copy joins the Flow; its id.
  std::string copy(const std::string& text);
  const kit::FormField& field(const std::string& name) const;
  std::optional<std::string> text(const std::string& field) const;
  platform::AXElement element(const std::string& field) const;

  // Runs the executor's fill to its end; `ms` is how long it took.
  struct Fill {
    DestinationExecutor::Filled filled;
    int64_t ms = 0;
  };
  Fill fill(const kit::FormField& field, const std::string& copyID, const std::string& text,
            bool writes = false, bool keepsItsCopy = false, std::vector<std::string> also = {});
  struct Restore {
    DestinationExecutor::PutBack putBack;
    int64_t ms = 0;
  };
  Restore restore(const kit::FormField& field, const std::string& former,
                  std::optional<std::string> after);
  // Runs the main queue until `done` or a minute of virtual time passed.
  void runUntil(const std::function<bool()>& done);
  // Journal events of a kind, their fields only.
  std::vector<kit::Journal::Fields> fieldsOf(std::string_view kind) const;

  platform::sim::TextApps& apps = desktop.textApps();
  platform::sim::Accessibility& ax = desktop.accessibility();
  kit::FormWindow window{};
  std::vector<kit::FormField> fields;
};

}  // namespace tavilune::app::testing
