// The main job's steps, as a person would take them.
#include "app/Scenario/main_job.h"

namespace tavilune::app::scenario {

namespace {

// A file name as a quoted text of the scenario language.
std::string quotedName(const std::string& name) {
  // Only the quote and the backslash get a backslash before them: a"b becomes "a\"b", and C:\x
  // becomes "C:\\x". Unescaped, a quote in the name would end the text early.
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string mainJobScenario(const std::optional<std::string>& picture) {
  // The step brings its own line end, because it is put in at the start of the line with the
  // second ⌘V. Without a picture it is empty and the script reads on unbroken.
  const std::string saved = picture ? "save picture of the screen to " + quotedName(*picture) + "\n" : "";
  // The copy made before the shortcut is expected in no field. The last copy is expected twice, in
  // "Phone" and on the clipboard, so the two texts must change together.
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
wait until bar count "2 of 3" at most 5 s   # the next copy waits on the bar with its count
)" + saved + R"(press ⌘V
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
