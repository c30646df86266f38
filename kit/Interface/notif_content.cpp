// Every text of the bar's states.
#include "kit/Interface/notif_content.h"

#include "base/overloaded.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/notif_extras.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/record_words.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::kit {
namespace {

using Run = NotifContent::Run;
using Key = NotifContent::Key;

// Both the text `runs` searches for and the text `chordRun` puts back, so the two cannot drift
// apart. Its size is in bytes, four in UTF-8, not two characters.
constexpr std::string_view chord = "⌘V";

Run plain(std::string text) { return {std::move(text), false}; }
Run chordRun() { return {std::string(chord), true}; }

// A whole below one gives 0 instead of a division by zero. The result is not limited to 1, so
// callers must pass a part no larger than the whole.
double fraction(int64_t part, int64_t whole) {
  return whole < 1 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// A copy named by the primary line, cut as its kind is.
NotifContent aboutItem(const NotifItem& item, bool leading) {
  // `leading` chooses which of two fields receives the kind; the other keeps its default.
  // `JustCopied`, `Ahead` and `NewFlow` use the leading one, `Next` and `flowOffKeeping` the
  // other.
  NotifContent c;
  (leading ? c.leadingKind : c.kind) = item.kind;
  c.itemID = item.id;
  c.primary = item.title;
  c.cut = cut(item.kind);
  return c;
}

// The copy at `position` is still to be pasted, so progress counts only those before it: position
// 3 of 5 reads "3 of 5" with progress 2/5, or 0.4, and position 1 gives 0.
NotifContent counted(NotifContent c, int64_t position, int64_t total) {
  c.count = NotifContent::Count{std::to_string(position), " of " + std::to_string(total)};
  c.progress = fraction(position - 1, total);
  return c;
}

// Runs are joined with no separator, so the space between a reason and this sentence must be a run
// of its own. Without a reason the sentence opens the line and takes no space.
std::vector<Run> passesOnceRuns(bool afterAReason) {
  std::vector<Run> runs;
  if (afterAReason) runs.push_back(plain(" "));
  runs.push_back(chordRun());
  runs.push_back(plain(" pastes your own copy once."));
  return runs;
}

// `notKept` returns before calling this for `OneRow`, so the empty text for it is not shown; the
// visitor still has to accept every alternative to compile.
std::string ownReason(const NotKept& why) {
  return std::visit(base::overloaded{[](const NotKept::Excluded& e) {
                                       return e.app ? *e.app + " is excluded." : std::string("From an excluded app.");
                                     },
                                     [](const NotKept::OneRow&) { return std::string(); },
                                     [](NotKept::Marked m) {
                                       return std::string(m == NotKept::concealed ? "From a password manager."
                                                                                  : "Marked as temporary.");
                                     }},
                    why.value);
}

// Two outcomes share this state: a copy taken as one row is shown as done, any other as not kept.
// The key is set first so that both get the hollow cap when the next press passes the person's own
// copy.
NotifContent notKept(const NotifState::NotKeptNow& s) {
  NotifContent c;
  if (s.passesOnce) c.key = Key::hollow;
  if (s.reason) {
    if (const auto* row = std::get_if<NotKept::OneRow>(&s.reason->value)) {
      c.sign = NotifContent::Sign::done;
      c.primary = "Copied as one row";
      c.reason = NotifContent::runs(ShapeWords::copiedReason(row->waiting, s.passesOnce));
      // Leaves before the general wording, which would otherwise overwrite the sign and the
      // primary line.
      return c;
    }
  }
  c.sign = NotifContent::Sign::notKept;
  c.primary = "This copy was not kept";
  if (s.reason) c.reason.push_back(plain(ownReason(*s.reason)));
  if (s.passesOnce) {
    const auto once = passesOnceRuns(s.reason.has_value());
    c.reason.insert(c.reason.end(), once.begin(), once.end());
  }
  // A long application name has a narrower line without it.
  const auto* excluded = s.reason ? std::get_if<NotKept::Excluded>(&s.reason->value) : nullptr;
  // Only a named application needs the fallback, since an unnamed one already reads "From an
  // excluded app." The one-time sentence is added again here because the narrower line replaces
  // the whole reason, not just its first part.
  if (excluded && excluded->app) {
    c.reasonIfTooWide.push_back(plain("From an excluded app."));
    if (s.passesOnce) {
      const auto once = passesOnceRuns(true);
      c.reasonIfTooWide.insert(c.reasonIfTooWide.end(), once.begin(), once.end());
    }
  }
  return c;
}

// `holder` matters only for `secureInput`, where an empty one gives the general sentence. The
// empty text after the switch covers a value outside the listed kinds.
std::string blockerText(const Capabilities::Blocker& b) {
  switch (b.kind) {
    case Capabilities::Blocker::accessibility:
      return "Tavilune needs Accessibility access.";
    case Capabilities::Blocker::inputMonitoring:
      return "Tavilune needs Input Monitoring access.";
    case Capabilities::Blocker::tapDown:
      return "Tavilune is restarting its keyboard service.";
    case Capabilities::Blocker::secureInput:
      return b.holder.empty() ? std::string("An app is protecting the keyboard.")
                              : b.holder + " is protecting the keyboard.";
  }
  return {};
}

// The narrower variants from an offer's second and third texts.
void narrower(NotifContent& c, const std::vector<std::string>& words) {
  // With fewer than two texts neither field is touched, so a variant already set by an offer's own
  // `content()` stays. With two, only the first fallback is replaced.
  if (words.size() >= 2) c.reasonIfTooWide = {plain(words[1])};
  if (words.size() >= 3) c.reasonIfStillTooWide = {plain(words[2])};
}

// Builds an offer in steps: the content by its alternative, then the reason, the narrower variants
// and the button. The later steps run on what the alternative returned and may overwrite it.
NotifContent offer(const NotifState::Offer& s) {
  const std::vector<std::string> words = NotifContent::words(s.offer);
  NotifContent c = std::visit(
      base::overloaded{[&](const NotifOffer::Cleared& o) {
                         NotifContent cleared;
                         cleared.key = s.flowOn ? Key::ready : Key::hollow;
                         cleared.primary = NotifContent::cleared(o.waiting);
                         return cleared;
                       },
                       [](const NotifOffer::NewFlow& o) { return aboutItem(o.item, true); },
                       [](const RecordsOffer& o) { return o.content(); },
                       [](const ItemsOffer& o) { return o.content(); },
                       [](const NotifOffer::KeepFlowOn&) {
                         NotifContent keep;
                         keep.key = Key::ready;
                         keep.primary = "Keep Flow on after the last paste?";
                         return keep;
                       }},
      s.offer.value);
  // `words` returns at least one text for these three, so `front` has something to read.
  // `RecordsOffer` and `ItemsOffer` keep the reason their own `content()` returned, and their list
  // may be of another length.
  if (std::holds_alternative<NotifOffer::Cleared>(s.offer.value) ||
      std::holds_alternative<NotifOffer::NewFlow>(s.offer.value) ||
      std::holds_alternative<NotifOffer::KeepFlowOn>(s.offer.value))
    c.reason = {plain(words.front())};
  narrower(c, words);
  c.button = std::string(s.offer.answer());
  // Every offer is a question the Yes key answers.
  c.buttonTakesTheYesKey = true;
  return c;
}

}  // namespace

// Splits a text around each ⌘V so that the chord becomes a run of its own: "Press ⌘V now" gives
// "Press ", the chord and " now". Empty pieces are dropped, so a text that starts or ends with the
// chord has no blank run, and an empty text gives no runs.
std::vector<Run> NotifContent::runs(std::string_view text) {
  std::vector<Run> out;
  bool first = true;
  while (true) {
    const size_t at = text.find(chord);
    // Every pass after the first follows a match, so the chord is added here, ahead of the piece
    // after it. For "⌘V" alone the first pass adds nothing and the second adds the chord.
    if (!first) out.push_back(chordRun());
    first = false;
    const std::string_view piece = text.substr(0, at);
    if (!piece.empty()) out.push_back(plain(std::string(piece)));
    // Must come before the prefix is removed: with no match `at` is the largest `size_t`, and
    // adding the chord's size would wrap round to a small number and cut the wrong bytes.
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + chord.size());
  }
  return out;
}

// The order has meaning: the first text is the full reason, the second replaces it when too wide,
// the third when still too wide. A new text must therefore go in by width. For `NewFlow` with
// `previous` 3 the middle part reads "The 3 before it", with 1 "The copy before it".
std::vector<std::string> NotifContent::words(const NotifOffer& offer) {
  const std::string minutes = std::to_string(NotifOffer::minutes) + " minutes";
  return std::visit(
      base::overloaded{
          [&](const NotifOffer::Cleared&) { return std::vector<std::string>{"It can come back for " + minutes + "."}; },
          [&](const NotifOffer::NewFlow& o) {
            const std::string before =
                o.previous == 1 ? std::string("The copy before it") : "The " + std::to_string(o.previous) + " before it";
            return std::vector<std::string>{"A new Flow starts. " + before + " can come back for " + minutes + ".",
                                            "New Flow. " + before + " can come back for " + minutes + ".",
                                            "New Flow. " + before + " can come back."};
          },
          [](const RecordsOffer& o) { return o.words(); },
          [](const ItemsOffer& o) { return o.words(); },
          [](const NotifOffer::KeepFlowOn&) { return std::vector<std::string>{"Today it turns itself off."}; }},
      offer.value);
}

// Only zero drops the second half; 2 gives "Flow cleared, 2 still waiting".
std::string NotifContent::cleared(int64_t waiting) {
  if (waiting == 0) return "Flow cleared";
  return "Flow cleared, " + std::to_string(waiting) + " still waiting";
}

// One copy takes the singular noun and verb; every other number, zero included, takes the plural.
std::string NotifContent::finderTakesFiles(int64_t textWaiting) {
  return "Finder takes files. " + (textWaiting == 1 ? std::string("1 text copy still waits.")
                                                    : std::to_string(textWaiting) + " text copies still wait.");
}

const Glyph& NotifContent::glyph(Sign sign) {
  switch (sign) {
    case Sign::notKept: return Glyphs::notKept();
    case Sign::keyboard: return Glyphs::keyboard();
    case Sign::form: return Glyphs::form();
    case Sign::done: return Glyphs::check();
    case Sign::records: return Glyphs::records();
    case Sign::capture: return Glyphs::capture();
    case Sign::forward:
    case Sign::autoSign: return Glyphs::autoSign();
  }
  // Reached only by a value outside the enumeration, since each listed sign returns above.
  return Glyphs::autoSign();
}

// Each state starts from a fresh `NotifContent`, so a field its branch does not set keeps the
// default and nothing carries over from the state shown before. A new alternative in `NotifState`
// does not compile until it has a branch here.
NotifContent NotifContent::of(const NotifState& state) {
  return std::visit(
      base::overloaded{
          [](const NotifState::JustCopied& s) {
            NotifContent c = aboutItem(s.item, true);
            c.count = Count{std::to_string(s.waiting), " waiting"};
            // Progress is what no longer waits: with 5 in total and 2 waiting it is 3/5, or 0.6.
            // Unlike `counted`, it needs no position.
            c.progress = fraction(s.total - s.waiting, s.total);
            return c;
          },
          [](const NotifState::Next& s) {
            NotifContent c = counted(aboutItem(s.item, false), s.position, s.total);
            c.key = Key::armed;
            // A blank item has a reason of its own; the version with extras may replace it with a
            // remark.
            if (s.item.kind == ItemKind::blank) c.reason = runs(RecordWords::blank);
            return c;
          },
          [](const NotifState::NotKeptNow& s) { return notKept(s); },
          [](const NotifState::Keyboard& s) {
            NotifContent c;
            c.key = Key::hollow;
            c.sign = Sign::keyboard;
            c.primary = "⌘V stays with macOS";
            c.reason = {plain(blockerText(s.blocker))};
            // With nothing waiting the count stays unset, so no "0 waiting" appears.
            if (s.waiting >= 1) c.count = Count{std::to_string(s.waiting), " waiting"};
            return c;
          },
          [](const NotifState::Notice& s) {
            NotifContent c;
            c.sign = Sign::notKept;
            c.primary = s.notice.title;
            c.reason = runs(s.notice.message);
            if (s.notice.shorter) c.reasonIfTooWide = runs(*s.notice.shorter);
            return c;
          },
          [](const NotifState::Ahead& s) {
            NotifContent c = aboutItem(s.item, true);
            c.reason = {plain(finderTakesFiles(s.textWaiting))};
            return c;
          },
          [](const NotifState::Offer& s) { return offer(s); },
          [](const NotifState::AllPasted& s) {
            NotifContent c;
            c.key = Key::hollow;
            // One copy has its own wording, as "All 1 pasted" would read badly. Progress is set to
            // 1 directly, not worked out from the count.
            c.primary = s.count == 1 ? std::string("1 copy pasted") : "All " + std::to_string(s.count) + " pasted";
            c.reason = {chordRun(), plain(" is back to normal.")};
            c.progress = 1.0;
            return c;
          },
          [](const NotifState::FlowOff&) {
            NotifContent c;
            c.key = Key::hollow;
            c.primary = "Flow is off";
            c.reason = {chordRun(), plain(" is the Mac's.")};
            return c;
          },
          [](const NotifState::FlowOn&) {
            NotifContent c;
            c.key = Key::ready;
            c.primary = "Flow is on";
            c.reason = {plain("It starts with your next copy.")};
            return c;
          }},
      state.value);
}

// Extras apply to `Next` alone; for any other state they are ignored and the plain content is
// returned. The remark replaces the whole reason, including the one for a blank item, while
// without a remark that reason stays.
NotifContent NotifContent::of(const NotifState& state, const NotifExtras& extras) {
  NotifContent c = of(state);
  if (!std::holds_alternative<NotifState::Next>(state.value)) return c;
  c.tag = extras.tag();
  if (extras.remark) c.reason = {plain(*extras.remark)};
  return c;
}

// Takes its title and texts from the caller, in the same order as `words`: full, narrower,
// narrowest. An empty list leaves the reason empty. It sets the Yes key but no button title, which
// the caller has to supply if one is to show.
NotifContent NotifContent::keepOffer(ItemKind leading, std::string itemID, std::string title,
                                     const std::vector<std::string>& words) {
  NotifContent c;
  c.leadingKind = leading;
  c.itemID = std::move(itemID);
  c.primary = std::move(title);
  if (!words.empty()) c.reason = {plain(words.front())};
  narrower(c, words);
  c.buttonTakesTheYesKey = true;
  return c;
}

// Keeps the count and progress of the `Next` state, so the place in the Flow stays visible, but
// with the hollow key and a reason saying that ⌘V is the Mac's again.
NotifContent NotifContent::flowOffKeeping(const NotifItem& item, int64_t position, int64_t total) {
  NotifContent c = counted(aboutItem(item, false), position, total);
  c.key = Key::hollow;
  c.reason = {plain("Flow is off. "), chordRun(), plain(" is the Mac's.")};
  return c;
}

// Puts the parts in reading order and joins them with ". ", skipping empty ones so that no stray
// separator is heard. It uses the full reason, not the narrower variants, and leaves out the
// button, key, sign and progress.
std::string NotifContent::spoken() const {
  std::string said;
  // Joined without a separator, so each run has to carry its own spaces, as " is back to normal."
  // does.
  for (const Run& r : reason) said += r.text;
  const std::string parts[] = {name.value_or(""), primary, said, tag.value_or(""),
                               count ? count->strong + count->rest : std::string()};
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += ". ";
    out += part;
  }
  return out;
}

}  // namespace tavilune::kit
