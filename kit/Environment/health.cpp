// The rows, headline and journal fields of the health report.
#include "kit/Environment/health.h"

#include <cctype>

namespace tavilune::kit {

namespace {

std::string yesNo(bool flag) {
  return flag ? "true" : "false";
}

// Puts the separator between items only, so one item comes back unchanged and an empty list gives
// an empty string.
std::string join(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += items[i];
  }
  return text;
}

}  // namespace

std::string_view HealthKey::name(State state) {
  switch (state) {
    case State::held:
      return "held";
    case State::idle:
      return "idle";
    case State::taken:
      return "taken";
    case State::unset:
      return "unset";
  }
  return "unset";
}

// Two-way choice: whatever is not checkPermissions becomes openShortcuts. A third Fix needs its
// own text here and in title(), and a place in the loop of fixFromRawValue().
std::string_view HealthReport::rawValue(Fix fix) {
  return fix == Fix::checkPermissions ? "checkPermissions" : "openShortcuts";
}

std::string_view HealthReport::title(Fix fix) {
  return fix == Fix::checkPermissions ? "Check Permissions…" : "Open Shortcuts…";
}

// Searches through rawValue() itself, so reading and writing cannot drift apart. Text that matches
// no fix gives none.
std::optional<HealthReport::Fix> HealthReport::fixFromRawValue(std::string_view raw) {
  for (Fix fix : {Fix::checkPermissions, Fix::openShortcuts}) {
    if (rawValue(fix) == raw) return fix;
  }
  return std::nullopt;
}

// Gives words for 0 to 6 and digits for the rest, negative numbers included: 0 is "no", 3 is
// "three", 7 is "7".
std::string HealthReport::word(int64_t number) {
  // Indexed directly by the number, so the table must cover exactly the range tested in the next
  // line.
  static constexpr std::string_view words[] = {"no", "one", "two", "three", "four", "five", "six"};
  if (number >= 0 && number <= 6) return std::string(words[number]);
  return std::to_string(number);
}

// Joins items as a sentence does: none gives an empty string, one stands alone, and a, b, c become
// "a, b and c".
std::string HealthReport::list(const std::vector<std::string>& items) {
  if (items.size() <= 1) return items.empty() ? std::string() : items.front();
  std::vector<std::string> head(items.begin(), items.end() - 1);
  return join(head, ", ") + " and " + items.back();
}

// Begins with a space because permissions() appends it to a finished sentence. When the permission
// was not looked up the result is empty, so nothing is added.
std::string HealthReport::screenRecording(const HealthFacts& facts) {
  if (!facts.screenRecording) return "";
  if (*facts.screenRecording) {
    return " " + facts.names.screenRecording + ": allowed, for Capture on a picture.";
  }
  return " " + facts.names.screenRecording +
         ": not allowed. Capture reads text in apps, not pictures.";
}

// The first failing condition decides the row: accessibility, input monitoring, secure input, then
// the tap. A missing permission thus hides a stopped tap, which could not run without it. Only the
// Ready branch marks the row as working.
HealthReport::Row HealthReport::keyboard(const HealthFacts& facts) {
  Row row;
  row.id = "keyboard";
  row.name = "Keyboard";
  const auto& names = facts.names;
  if (!facts.accessibility) {
    row.state = "⌘V is the Mac’s";
    row.what = "Tavilune is not allowed to send ⌘V or to answer it.";
    row.cost = "Next puts each copy on the clipboard, and you press ⌘V.";
    row.whatToDo = "To let ⌘V paste your copies in order, allow " + names.first + " and " +
                   names.inputMonitoring + ".";
    row.fix = Fix::checkPermissions;
  } else if (!facts.inputMonitoring) {
    row.state = "⌘V is the Mac’s";
    row.what = "Tavilune may paste for you, but cannot see your ⌘V.";
    row.cost = "Next pastes your copies, one at a time.";
    row.whatToDo = "To let ⌘V do it, allow " + names.inputMonitoring + ".";
    row.fix = Fix::checkPermissions;
  } else if (facts.secureInputHolder) {
    // An empty holder means secure input is on but its application has no name, so the sentences
    // fall back to "An app" and "that app".
    const std::string& holder = *facts.secureInputHolder;
    row.state = "Protected";
    row.what = (holder.empty() ? "An app" : holder) + " is protecting the keyboard.";
    row.cost = "While it does, ⌘V stays with macOS.";
    row.whatToDo = "Finish typing your password in " + (holder.empty() ? "that app" : holder) +
                   ", or quit it. The Flow arms itself again by itself: nothing to turn back on.";
  } else if (facts.tapRunning) {
    row.state = "Ready";
    row.works = true;
    row.what = "⌘V pastes your next copy while copies wait, and is the Mac’s the rest of the time.";
    // This counts past interruptions, so it adds a sentence but the row still works: 1 reads
    // "once", 3 reads "3 times".
    if (facts.tapSwitchedOff > 0) {
      row.what += " macOS switched Tavilune’s key tap off " +
                  (facts.tapSwitchedOff == 1 ? std::string("once")
                                             : std::to_string(facts.tapSwitchedOff) + " times") +
                  " since Tavilune started; it was turned back on.";
    }
  } else {
    row.state = "Stopped";
    row.what = "Tavilune’s key tap is not running.";
    row.cost = "Until it runs, ⌘V stays with macOS.";
    row.whatToDo =
        "Quit Tavilune and open it again. macOS starts the tap only for an app opened after " +
        names.inputMonitoring + " was allowed.";
  }
  return row;
}

// Sorts the keys into three groups. Taken keys make the row fail; unset ones are just mentioned,
// since leaving a key unset is the user's choice and not a fault.
HealthReport::Row HealthReport::keys(const HealthFacts& facts) {
  Row row;
  row.id = "keys";
  row.name = "Keys";
  // Points into facts.keys, which stays unchanged for the whole call, so the pointers remain
  // valid.
  std::vector<const HealthKey*> taken;
  std::vector<std::string> live;
  std::vector<std::string> unset;
  for (const HealthKey& key : facts.keys) {
    if (key.state == HealthKey::State::taken) taken.push_back(&key);
    if (key.state == HealthKey::State::unset) unset.push_back(key.purpose);
    // Both held and idle keys belong to Tavilune. An idle one is listed with "while a proposal
    // shows", because it does not act the rest of the time.
    const bool holds = key.state == HealthKey::State::held || key.state == HealthKey::State::idle;
    if (key.chord && holds) {
      live.push_back(*key.chord + " for " + key.purpose +
                     (key.state == HealthKey::State::idle ? " while a proposal shows" : ""));
    }
  }
  row.what = live.empty() ? std::string() : join(live, ", ") + ".";
  if (!unset.empty()) {
    if (!row.what.empty()) row.what += " ";
    row.what += "No key is set for " + list(unset) + ".";
  }
  if (row.what.empty()) row.what = "No key is set.";

  if (taken.empty()) {
    row.state = "Registered";
    row.works = true;
    return row;
  }
  const bool one = taken.size() == 1;
  std::vector<std::string> chords;
  for (const HealthKey* key : taken) {
    if (key->chord) chords.push_back(*key->chord);
  }
  row.state = std::to_string(taken.size()) + " taken";
  row.cost = list(chords) + " " + (one ? "is" : "are") + " held by another app, so " +
             (one ? "it does" : "they do") + " nothing in Tavilune.";
  row.whatToDo = "Record another key for " + taken.front()->purpose +
                 " in Settings › Shortcuts, or quit the app that holds it.";
  row.fix = Fix::openShortcuts;
  return row;
}

HealthReport::Row HealthReport::permissions(const HealthFacts& facts) {
  Row row;
  row.id = "permissions";
  row.name = "Permissions";
  const auto& names = facts.names;
  const bool step = facts.pasteStepExists;
  // A denial counts only where the paste step exists, so a Mac without that step is not reported
  // as missing a permission its user cannot find.
  const bool pasteDenied = step && facts.pasteAccess == PasteAccess::denied;
  const std::string pasteSentence =
      "Without " + names.pasteFromOtherApps + " nothing you copy in other apps joins the Flow.";

  // Paste access that still asks does not fail the row, because macOS will put the question at the
  // first copy; only a denial does.
  if (facts.accessibility && facts.inputMonitoring && !pasteDenied) {
    row.state = "Allowed";
    row.works = true;
    if (step && facts.pasteAccess == PasteAccess::asks) {
      row.what = "The two for the keyboard. For " + names.pasteFromOtherApps +
                 ", macOS asks at your first copy: choose Allow Paste.";
    } else {
      row.what = "The " + word(step ? 3 : 2) + " that macOS asks for.";
    }
    // Screen recording is described but not judged: it changes neither works nor the number
    // missing.
    row.what += screenRecording(facts);
    return row;
  }

  // At least 1 here, since the case with nothing missing returned above. No accessibility together
  // with denied paste access gives "2 missing".
  const int missing = int{!facts.accessibility} + int{!facts.inputMonitoring} + int{pasteDenied};
  row.state = std::to_string(missing) + " missing";
  row.fix = Fix::checkPermissions;
  row.whatToDo =
      "You turn each one on in System Settings › Privacy & Security. Check Permissions shows "
      "which, and where.";

  auto status = [](bool allowed) { return allowed ? "allowed" : "not allowed"; };
  std::vector<std::string> lines = {
      names.first + ": " + status(facts.accessibility) + ".",
      names.inputMonitoring + ": " + status(facts.inputMonitoring) + ".",
  };
  if (step) {
    std::string paste;
    switch (facts.pasteAccess) {
      case PasteAccess::unavailable:
      case PasteAccess::asks:
        paste = "macOS asks at your first copy";
        break;
      case PasteAccess::allowed:
        paste = "allowed";
        break;
      case PasteAccess::denied:
        paste = "not allowed";
        break;
    }
    lines.push_back(names.pasteFromOtherApps + ": " + paste + ".");
  }
  row.what = join(lines, " ") + screenRecording(facts);

  // Names the more basic keyboard permission alone: when both are missing, the cost speaks of
  // accessibility and the lines above list the two.
  if (!facts.accessibility) {
    row.cost = "Without " + names.first + " Tavilune cannot send ⌘V.";
  } else if (!facts.inputMonitoring) {
    row.cost = "Without " + names.inputMonitoring + " Tavilune cannot notice your ⌘V.";
  } else {
    // Reached with both keyboard permissions allowed, so the denied paste access is what brought
    // the row this far.
    row.cost = pasteSentence;
  }
  // The second condition keeps the paste sentence from appearing twice when it already is the
  // whole cost. Each branch above has set cost, so it can be dereferenced.
  if (pasteDenied && (!facts.accessibility || !facts.inputMonitoring)) {
    *row.cost += " " + pasteSentence;
  }
  return row;
}

HealthReport::Row HealthReport::copies(const HealthFacts& facts) {
  Row row;
  row.id = "copies";
  row.name = "Copies";
  // Tested before the watch because an unwatched clipboard is expected while the Flow is off. The
  // row then counts as working and does not affect the headline.
  if (!facts.flowOn) {
    row.state = "Flow is off";
    row.works = true;
    row.what = "Copies join the Flow while it is on. Tavilune does not look at the clipboard now.";
  } else if (!facts.watchRunning) {
    row.state = "Not watched";
    row.what = "Flow is on, and Tavilune is not watching the clipboard.";
    row.cost = "Until it does, your copies do not join the Flow.";
    row.whatToDo = "Turn Flow off, then on again.";
  } else {
    row.state = "Watched";
    row.works = true;
    const std::string waiting = facts.waiting == 0   ? "None waits yet."
                                : facts.waiting == 1 ? "1 waits."
                                                     : std::to_string(facts.waiting) + " wait.";
    row.what = "Each copy joins the Flow. " + waiting;
  }
  return row;
}

// The rows are built in the initializer list, so failing() can already read them in the body.
// Their order is the display order, and keyboard must stay first for the headline.
HealthReport::HealthReport(const HealthFacts& facts)
    : rows{keyboard(facts), keys(facts), permissions(facts), copies(facts)} {
  const auto failingRows = failing();
  const auto n = static_cast<int64_t>(failingRows.size());
  // Failing and working rows add up to all four. With two failing, the headline reads "Two things
  // need a look" if the keyboard works, and the lede ends with "The two others work."; with three
  // failing it ends with "The one other works."
  const auto k = static_cast<int64_t>(rows.size()) - n;
  lede = "Checked just now, on this Mac.";
  if (n == 0) {
    headline = "Everything works";
    return;
  }
  std::string count = word(n);
  // Capitalises the word for the start of the headline. At least one row fails here, so the text
  // is not empty. The cast matters because toupper is undefined for negative char values.
  count[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(count[0])));
  // Relies on the keyboard row being first. If it fails, the headline speaks of ⌘V even when other
  // rows are counted with it.
  const bool keyboardFails = !rows.front().works;
  if (keyboardFails) {
    headline = n == 1 ? "One thing holds ⌘V back" : count + " things hold ⌘V back";
  } else {
    headline = n == 1 ? "One thing needs a look" : count + " things need a look";
  }
  // With every row failing there are no others to speak of.
  if (k > 0) lede += " The " + word(k) + " other" + (k == 1 ? " works" : "s work") + ".";
}

// Returns copies in row order, so the result does not depend on the report's lifetime and the
// journal lists the identifiers in the order shown.
std::vector<HealthReport::Row> HealthReport::failing() const {
  std::vector<Row> out;
  for (const Row& row : rows) {
    if (!row.works) out.push_back(row);
  }
  return out;
}

// The failing rows come from report and the other fields from facts, so the report must have been
// built from the same facts or the entry contradicts itself.
std::vector<std::pair<std::string, std::string>> HealthReport::journalFields(
    const HealthFacts& facts, const HealthReport& report) {
  std::vector<std::string> keyTexts;
  for (const HealthKey& key : facts.keys) {
    keyTexts.push_back(key.purpose + "=" + std::string(HealthKey::name(key.state)));
  }
  std::vector<std::string> failingIDs;
  for (const Row& row : report.failing()) failingIDs.push_back(row.id);
  // Keeps three cases apart: "none" when secure input is off, "unnamed" when it is on with an
  // empty holder, and otherwise the holder's name.
  std::string secureInput = "none";
  if (facts.secureInputHolder) {
    secureInput = facts.secureInputHolder->empty() ? "unnamed" : *facts.secureInputHolder;
  }
  // The paste access needs the kit:: prefix because HealthReport::rawValue(Fix) hides the
  // namespace function inside this class. Screen recording that was not looked up is written as
  // "notAsked", so it cannot be mistaken for a refusal.
  return {
      {"tier", std::string(facts.tier().rawValue())},
      {"accessibility", yesNo(facts.accessibility)},
      {"inputMonitoring", yesNo(facts.inputMonitoring)},
      {"pasteAccess", std::string(kit::rawValue(facts.pasteAccess))},
      {"flow", yesNo(facts.flowOn)},
      {"waiting", std::to_string(facts.waiting)},
      {"tap", yesNo(facts.tapRunning)},
      {"tapSwitchedOff", std::to_string(facts.tapSwitchedOff)},
      {"secureInput", secureInput},
      {"watch", yesNo(facts.watchRunning)},
      {"keys", join(keyTexts, ",")},
      {"screenRecording", facts.screenRecording ? yesNo(*facts.screenRecording) : "notAsked"},
      {"failing", join(failingIDs, ",")},
  };
}

}  // namespace tavilune::kit
