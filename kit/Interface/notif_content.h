// What the bar shows, as plain data: the ⌘V key cap's look or a sign, the
// kind caps, the primary line, the reason line with narrower variants, a
// count, a progress fraction, a tag, a button and the sentence spoken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Interface/item_kind.h"
#include "kit/Interface/middle_truncation.h"

namespace tavilune::platform {
class DataDetector;
}

namespace tavilune::ui {
class TextMeasurer;
}

namespace tavilune::kit {

struct CaptureSay;
struct FitsSay;
struct FormSay;
struct FormsSay;
struct Glyph;
struct PileMetrics;
struct RecordsBoard;
struct NotifExtras;
struct NotifItem;
struct NotifOffer;
struct NotifState;

struct NotifContent {
  // The look of the ⌘V key cap.
  enum class Key {
    armed,    // ⌘V pastes the copy shown
    ready,    // the Flow is on and ⌘V will paste from it
    hollow,   // ⌘V belongs to the system for now
    pressed,  // the key is being pressed
  };

  // A sign glyph at the bar's leading end.
  enum class Sign { notKept, keyboard, form, done, records, capture, forward, autoSign };

  // One run of a reason line; a chord run ("⌘V") is drawn in the chord's look.
  struct Run {
    std::string text;
    bool isChord = false;
    friend bool operator==(const Run&, const Run&) = default;
  };

  // The count at the bar's end: "3" and " of 7", or "2" and " waiting".
  struct Count {
    std::string strong;
    std::string rest;
    friend bool operator==(const Count&, const Count&) = default;
  };

  std::optional<Key> key{};
  std::optional<ItemKind> leadingKind{};  // a kind cap at the leading end, where no key cap is shown
  std::optional<ItemKind> kind{};         // the kind of the copy named, beside the key cap
  std::optional<std::string> itemID{};
  std::optional<Sign> sign{};
  std::string primary;
  std::optional<MiddleTruncation::Mode> cut{};  // none: the primary line is never shortened
  std::vector<Run> reason{};
  std::vector<Run> reasonIfTooWide{};       // empty: no such variant
  std::vector<Run> reasonIfStillTooWide{};  // empty: no such variant
  std::optional<Count> count{};
  std::optional<double> progress{};
  std::optional<std::string> tag{};
  std::optional<std::string> button{};
  bool buttonIsLink = false;
  std::optional<std::string> name{};  // a record's name during a records run, drawn and spoken first
  std::optional<std::string> buttonKey{};
  bool buttonTakesTheYesKey = false;

  // The content of a state, and with the Flow's options and last remark,
  // which only the next copy shows.
  static NotifContent of(const NotifState& state);
  static NotifContent of(const NotifState& state, const NotifExtras& extras);
  // The content of a state during a records run: the next copy names the
  // field it pastes, and all pasted ends the run with its tally. With the
  // empty board, the state's own content.
  static NotifContent of(const NotifState& state, const NotifExtras& extras,
                         const RecordsBoard& records, bool repeats,
                         const platform::DataDetector* detector);
  // This content naming the next field of the current record, or the one
  // just pasted when the next paste `repeats`; unchanged unless it is about
  // the current record.
  NotifContent naming(const RecordsBoard& records, bool repeats,
                      const platform::DataDetector* detector) const;
  // This content with the run's tally once the run is over for `copies`
  // pasted; unchanged otherwise.
  NotifContent tallying(const RecordsBoard& records, int64_t copies) const;
  // The question whether to keep a copy another way: its kind cap leads,
  // the title is the primary line, the words are the reason and its
  // narrower variants, and the Yes key answers.
  static NotifContent keepOffer(ItemKind leading, std::string itemID, std::string title,
                                const std::vector<std::string>& words);
  // A copy the Flow keeps while it is off, number `position` of `total`.
  static NotifContent flowOffKeeping(const NotifItem& item, int64_t position, int64_t total);

  // The text split at every "⌘V" into plain runs and chord runs.
  static std::vector<Run> runs(std::string_view text);
  // An offer's reason texts, the longest first; at least one.
  static std::vector<std::string> words(const NotifOffer& offer);
  // The cleared offer's primary line.
  static std::string cleared(int64_t waiting);
  // The reason line of a copy pasted ahead of its turn.
  static std::string finderTakesFiles(int64_t textWaiting);
  // The glyph drawn for a sign.
  static const Glyph& glyph(Sign sign);

  // What Destination Mode says, its reason the longest variant that fits
  // the bar: `widthNext` while the key is armed, else `widthMax`.
  static NotifContent form(const FormSay& say, const PileMetrics& metrics,
                           const ui::TextMeasurer& measurer);
  // What a capture says, its reason the first narrower variant that fits
  // within `widthMax`, or the last.
  static NotifContent capture(const CaptureSay& say, const PileMetrics& metrics,
                              const ui::TextMeasurer& measurer);
  // What Paste What Fits says while it proposes a copy or pastes one.
  static NotifContent fits(const FitsSay& say, const PileMetrics& metrics,
                           const ui::TextMeasurer& measurer);
  // What the remembered forms say, its reason the longest variant that fits.
  static NotifContent forms(const FormsSay& say, const PileMetrics& metrics,
                            const ui::TextMeasurer& measurer);
  // The bar while Destination Mode shows a remembered form's plan.
  static NotifContent recognizedPlan(const std::string& name, int toFill, int stillToCopy, int forYou,
                                     const std::vector<std::string>& nextGoesTo,
                                     const PileMetrics& metrics, const ui::TextMeasurer& measurer);

  // The bar's sentence for a screen reader.
  std::string spoken() const;

  friend bool operator==(const NotifContent&, const NotifContent&) = default;
};

}  // namespace tavilune::kit
