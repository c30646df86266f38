/*
 * Gives each kind of flow event a fixed name by visiting the variant, without looking at what the
 * event carries.
 */
#include "app/Features/journal_case_name.h"

#include <variant>

#include "base/overloaded.h"

namespace tavilune::app {

std::string_view journalCaseName(const core::FlowEventKind& event) {
  namespace e = core::flow_event;
  // There is no catch-all case, so a new event kind does not compile until it gets a name here.
  // The views point to string literals and stay valid after the event is gone.
  return std::visit(base::overloaded{
                        [](const e::Captured&) { return std::string_view("captured"); },
                        [](const e::Consumed&) { return std::string_view("consumed"); },
                        [](const e::Completed&) { return std::string_view("completed"); },
                        [](const e::Cleared&) { return std::string_view("cleared"); },
                        [](const e::LimitTooManyItems&) { return std::string_view("limitTooManyItems"); },
                        [](const e::LimitTooMuchMemory&) { return std::string_view("limitTooMuchMemory"); },
                        [](const e::Disabled&) { return std::string_view("disabled"); },
                        [](const e::Sensitive&) { return std::string_view("sensitive"); },
                        [](const e::Locked&) { return std::string_view("locked"); },
                    },
                    event);
}

}  // namespace tavilune::app
