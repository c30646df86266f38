// The main job's steps, as a person would take them.
#include "app/Scenario/main_job.h"

namespace tavilune::app::scenario {

std::string_view mainJobScenario() {
  return R"(# The main job: three copies in Notes, pasted into a form in Mail.
launch Notes
launch Mail with fields "Name", "Email", "Phone"
in Notes copy "on the clipboard before"
press ⌥⇧⌘F                      # the Flow comes on with its shortcut
wait 100 ms
in Notes copy "Ada Lovelace"
wait 100 ms
in Notes copy "ada@example.com"
wait 100 ms
in Notes copy "+44 20 7946 0958"
wait 100 ms
in Mail focus "Name"
press ⌘V
wait 300 ms
press Tab
press ⌘V
wait 300 ms
press Tab
press ⌘V
wait 5 s                         # the bar says everything was pasted, then asks once
expect bar asks "Keep Flow on after the last paste?"
dismiss the bar                  # unanswered: the Flow ends by itself
expect journal has "flow.ended"
expect flow is off
expect field "Name" in Mail is "Ada Lovelace"
expect field "Email" in Mail is "ada@example.com"
expect field "Phone" in Mail is "+44 20 7946 0958"
expect clipboard is "+44 20 7946 0958"   # the person's own last copy, put back in place of ours
show journal
)";
}

}  // namespace tavilune::app::scenario
