// What happens to each press of the paste chord: whether the real key-down
// goes on carrying a written paste, is swallowed, or asks for a synthetic
// paste; and when a paste counts as done or undone. Pure: it reads the world
// as plain facts and acts only through the effects it returns; what it must
// ask (are the copies read? is the paste written?) it asks as an effect whose
// answer comes back to it as an input.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/check.h"
#include "base/enum_names.h"
#include "base/overloaded.h"

namespace tavilune::kit {

namespace PasteKeys {

// `again`: run the effects, then press again with fresh facts; `wait`: answer
// the question the step's effect asks.
enum class Verdict { forward, swallow, again, wait };
// `noteFor` turns each refusal into a journal note; `unwritable` shares `swallowFailed` with a
// preparation that found nothing.
enum class WriteRefusal { unwritable, copyStillBeingRead, clipboardChanged };

// Where a press ended.
struct CommitPoint {
  enum Value { keyUp, tapReset, lostKeyUp, stop };
  static constexpr auto names = base::enumNames<Value>(
      {{keyUp, "keyUp"}, {tapReset, "tapReset"}, {lostKeyUp, "lostKeyUp"}, {stop, "stop"}});
  Value value;
  std::string_view rawValue() const { return names.name(value); }
  // The inverse of `rawValue`; a text that is none of the four names gives an empty optional.
  static std::optional<CommitPoint> fromRawValue(std::string_view text) {
    const auto value = names.value(text);
    return value ? std::optional<CommitPoint>(CommitPoint{*value}) : std::nullopt;
  }
  friend bool operator==(CommitPoint, CommitPoint) = default;
};

// The fields after `kind` matter only for the kind named beside them. Elsewhere they keep their
// defaults, so that equality of notes still works.
struct Note {
  enum class Kind {
    swallowCustom,
    keyNeverLeft,
    heldPaste,
    passThroughOnce,
    flowEmpty,
    ownAppFront,
    swallowFailed,
    copyStillBeingRead,
    clipboardChanged,
    heldPassThroughOnce,
    heldOwnAppFront,
  };
  Kind kind;
  int64_t keyCode = 0;                     // swallowCustom
  CommitPoint at{CommitPoint::keyUp};      // keyNeverLeft
  bool flowTakesIt = false;                // heldPaste
  friend bool operator==(const Note&, const Note&) = default;

  static Note of(Kind kind) { return Note{.kind = kind}; }
};

}  // namespace PasteKeys

template <class T>
class PasteKeyMachine {
 public:
  using Verdict = PasteKeys::Verdict;
  using WriteRefusal = PasteKeys::WriteRefusal;
  using CommitPoint = PasteKeys::CommitPoint;
  using Note = PasteKeys::Note;

  struct Written { T paste; };
  // Carries the paste back so that it can be abandoned; `Nothing` has none, and so leads to a note
  // alone.
  struct WriteRefused { T paste; WriteRefusal refusal; };
  struct Nothing {};
  using Preparation = std::variant<Written, WriteRefused, Nothing>;

  // The world as it is when a step begins: plain values, read by the caller.
  struct Facts {
    bool passThroughArmed = false;
    bool flowWantsPaste = false;
    bool flowEnabled = false;
    bool externalAppFrontmost = false;
    bool destinationFillActive = false;
    // Read only for held presses; a custom chord's request is decided by `keyUp` from its own
    // facts.
    bool canRequestPaste = false;
    // Decides how a forwarded press that lost its key-up is closed: commit when true, abandon when
    // false.
    bool keyDownLeft = false;
  };

  // All a key-up reads.
  struct KeyUpFacts {
    bool flowEnabled = false;
    bool destinationFillActive = false;
  };

  struct Dispatched { T paste; friend bool operator==(const Dispatched&, const Dispatched&) = default; };
  // A dispatched paste is closed by a `Commit` or an `Abandon`, never both, because either one
  // takes the press out of `Forwarded`.
  struct Commit { T paste; CommitPoint at; friend bool operator==(const Commit&, const Commit&) = default; };
  struct Abandon { T paste; friend bool operator==(const Abandon&, const Abandon&) = default; };
  struct Journal { Note note; friend bool operator==(const Journal&, const Journal&) = default; };
  struct RequestPaste { friend bool operator==(const RequestPaste&, const RequestPaste&) = default; };
  // Uses up the armed pass-through.
  struct TakePassThrough { friend bool operator==(const TakePassThrough&, const TakePassThrough&) = default; };
  // Questions: the press waits (`Verdict::wait`) until the caller answers
  // `copiesSettled` or `prepared`, with the facts as they are then.
  struct Settle { friend bool operator==(const Settle&, const Settle&) = default; };
  struct Prepare { friend bool operator==(const Prepare&, const Prepare&) = default; };
  using Effect =
      std::variant<Dispatched, Commit, Abandon, Journal, RequestPaste, TakePassThrough, Settle, Prepare>;

  struct Step {
    Verdict verdict;
    std::vector<Effect> effects{};
    friend bool operator==(const Step&, const Step&) = default;
  };

  PasteKeyMachine() = default;

  bool hasForwardedPress() const { return std::holds_alternative<Forwarded>(press_); }
  std::optional<int64_t> spentHeldKeyUp() const { return spentHeldKeyUp_; }

  // An autorepeat changes no state and follows its first press. A forwarded paste has its repeats
  // swallowed, so holding the key pastes once, while a press that passed through untouched has its
  // repeats forwarded.
  Step pasteDown(int64_t keyCode, bool native, bool autorepeat, const Facts& facts) {
    if (autorepeat) {
      return Step{flowTookThePress(keyCode, native) ? Verdict::swallow : Verdict::forward};
    }
    // After `again` the earlier press is already closed, so the repeated call gets past this line.
    if (auto closed = closeEarlierPress(facts)) return *closed;
    return askSettled(Waiting{keyCode, native, false}, facts.flowEnabled && facts.externalAppFrontmost,
                      facts);
  }

  // The answer to `Settle`: whether the copies made before the press were read in time.
  Step copiesSettled(bool settled, const Facts& facts) {
    // Taken out before going on, because `afterSettle` may store the press again for its second
    // question.
    const Waiting press = takeWaiting();
    if (!settled) return stillBeingRead(press);
    return press.held ? heldAfterSettle(press, facts) : afterSettle(press, facts);
  }

  // The answer to `Prepare`.
  Step prepared(const Preparation& preparation) {
    // The press itself is not needed; the call checks that a question is open and closes it.
    takeWaiting();
    return std::visit(base::overloaded{
                          [&](const Written& written) {
                            press_ = Forwarded{written.paste};
                            return Step{Verdict::forward, {Dispatched{written.paste}}};
                          },
                          [&](const WriteRefused& refused) {
                            // The key-down is swallowed, so `Refused` makes the autorepeats and
                            // the key-up disappear as well.
                            press_ = Refused{};
                            return Step{
                                Verdict::swallow,
                                {Abandon{refused.paste}, journal(noteFor(refused.refusal))}};
                          },
                          [&](const Nothing&) {
                            press_ = Refused{};
                            return Step{Verdict::swallow, {journal(Note::Kind::swallowFailed)}};
                          },
                      },
                      preparation);
  }

  // The remembered codes are tested before `pasteKey`, and an empty optional equals no code. A
  // custom chord asks for its paste here, at the release, and only if the Flow is still on and no
  // fill has begun since the press; its key-up is swallowed either way.
  Step keyUp(int64_t keyCode, bool pasteKey, const KeyUpFacts& facts) {
    if (customKeyUp_ == keyCode) {
      customKeyUp_.reset();
      if (facts.flowEnabled && !facts.destinationFillActive) {
        return Step{Verdict::swallow, {RequestPaste{}}};
      }
      return Step{Verdict::swallow};
    }
    if (refusedCustomKeyUp_ == keyCode) {
      refusedCustomKeyUp_.reset();
      return Step{Verdict::swallow};
    }
    if (!pasteKey) return Step{Verdict::forward};
    // The press ends here; what it carried decides whether its key-up goes on.
    const Press ended = std::exchange(press_, Idle{});
    return std::visit(base::overloaded{
                          [](const Forwarded& forwarded) {
                            return Step{Verdict::forward,
                                        {Commit{forwarded.paste, CommitPoint{CommitPoint::keyUp}}}};
                          },
                          [](const Refused&) { return Step{Verdict::swallow}; },
                          [](const Idle&) { return Step{Verdict::forward}; },
                      },
                      ended);
  }

  // During a fill the question is skipped, since `heldAfterSettle` then forwards the press
  // whatever the copies hold.
  Step heldPasteDown(int64_t keyCode, bool native, const Facts& facts) {
    if (auto closed = closeEarlierPress(facts)) return *closed;
    return askSettled(Waiting{keyCode, native, true},
                      !facts.destinationFillActive && facts.flowEnabled && facts.externalAppFrontmost,
                      facts);
  }

  // Swallows one key-up per spent press: the code is forgotten at the first match, so a later
  // key-up of the same key goes on.
  Verdict heldKeyUp(int64_t keyCode) {
    if (spentHeldKeyUp_ == keyCode) {
      spentHeldKeyUp_.reset();
      return Verdict::swallow;
    }
    return Verdict::forward;
  }

  // A code left behind would swallow the key-up of some later, unrelated held press.
  void heldKeysFlushed() { spentHeldKeyUp_.reset(); }

  // The codes are dropped because their key-ups may pass unheard while the tap is off. A forwarded
  // press ends now, as a commit or an abandon depending on `keyDownLeft`.
  std::vector<Effect> tapDisabled(bool keyDownLeft) {
    clearKeyCodes();
    return endPress(CommitPoint{CommitPoint::tapReset}, keyDownLeft);
  }

  std::vector<Effect> stopped(bool keyDownLeft) {
    clearKeyCodes();
    return endPress(CommitPoint{CommitPoint::stop}, keyDownLeft);
  }

  // Takes back a forwarded paste whose key-down did not get out. The press becomes `Refused`
  // rather than `Idle`, so its key-up is swallowed and cannot commit the abandoned paste.
  std::vector<Effect> keyDownNeverLeft() {
    if (auto* forwarded = std::get_if<Forwarded>(&press_)) {
      // Copied first, because the next assignment destroys the `Forwarded` that holds it.
      T paste = forwarded->paste;
      press_ = Refused{};
      return {Abandon{paste}};
    }
    return {};
  }

 private:
  struct Forwarded { T paste; };
  struct Idle {};
  struct Refused {};
  using Press = std::variant<Forwarded, Idle, Refused>;
  // A press waiting for the answer to its question.
  struct Waiting {
    int64_t keyCode;
    bool native;
    // Chooses the rules after settling: `heldAfterSettle` when true, `afterSettle` otherwise.
    bool held;
  };

  // With no need to settle the press is judged at once on the same facts, and nothing is stored.
  Step askSettled(Waiting press, bool mustSettle, const Facts& facts) {
    if (mustSettle) {
      waiting_ = press;
      return Step{Verdict::wait, {Settle{}}};
    }
    return press.held ? heldAfterSettle(press, facts) : afterSettle(press, facts);
  }

  Waiting takeWaiting() {
    // An answer without an open question is a caller's error and fails here; taking the press also
    // makes a second answer fail.
    TAVILUNE_CHECK(waiting_.has_value());
    return *std::exchange(waiting_, std::nullopt);
  }

  // The key-down is swallowed, so its key-up must be too, and each sort of press remembers that in
  // its own place. A custom chord goes to `refusedCustomKeyUp_`, not `customKeyUp_`, or its
  // release would request a paste.
  Step stillBeingRead(const Waiting& press) {
    if (press.held) {
      spentHeldKeyUp_ = press.keyCode;
    } else if (press.native) {
      press_ = Refused{};
    } else {
      refusedCustomKeyUp_ = press.keyCode;
    }
    return Step{Verdict::swallow, {journal(Note::Kind::copyStillBeingRead)}};
  }

  // A press of the person's own, its copies read.
  Step afterSettle(const Waiting& press, const Facts& facts) {
    // Comes before the Flow's rules, so an armed pass-through wins even when the Flow wants the
    // paste. `press_` stays `Idle`, which lets the key-up through as well.
    if (press.native && facts.passThroughArmed) {
      return Step{Verdict::forward, {TakePassThrough{}, journal(Note::Kind::passThroughOnce)}};
    }
    if (!facts.flowWantsPaste) {
      if (facts.flowEnabled) return Step{Verdict::forward, {journal(Note::Kind::flowEmpty)}};
      return Step{Verdict::forward};
    }
    if (!facts.externalAppFrontmost) {
      return Step{Verdict::forward, {journal(Note::Kind::ownAppFront)}};
    }
    // A custom chord is no paste to the application in front, so it is swallowed and its code kept
    // for `keyUp`, which requests the paste.
    if (!press.native) {
      customKeyUp_ = press.keyCode;
      return Step{Verdict::swallow,
                  {Journal{Note{.kind = Note::Kind::swallowCustom, .keyCode = press.keyCode}}}};
    }
    // The second question of the same press; `prepared` ends the wait.
    waiting_ = press;
    return Step{Verdict::wait, {Prepare{}}};
  }

  // A held press given back after the settle time, its copies read.
  Step heldAfterSettle(const Waiting& press, const Facts& facts) {
    // A fill overrules both the pass-through and the Flow: the press is forwarded, noted as not
    // taken by the Flow.
    const bool fill = facts.destinationFillActive;
    if (!fill && press.native && facts.passThroughArmed) {
      return Step{Verdict::forward, {TakePassThrough{}, journal(Note::Kind::heldPassThroughOnce)}};
    }
    if (!fill && facts.flowWantsPaste) {
      if (facts.canRequestPaste) {
        if (facts.externalAppFrontmost) {
          // A held press never enters `press_`; this code alone marks it as taken. The paste is
          // requested at once, not at the key-up as for a custom chord.
          spentHeldKeyUp_ = press.keyCode;
          return Step{Verdict::swallow, {heldPaste(true), RequestPaste{}}};
        }
        return Step{Verdict::forward, {journal(Note::Kind::heldOwnAppFront)}};
      }
      return Step{Verdict::forward, {heldPaste(true)}};
    }
    return Step{Verdict::forward, {heldPaste(false)}};
  }

  static Effect journal(Note::Kind kind) { return Journal{Note::of(kind)}; }
  static Note::Kind noteFor(WriteRefusal refusal) {
    switch (refusal) {
      case WriteRefusal::unwritable:
        return Note::Kind::swallowFailed;
      case WriteRefusal::copyStillBeingRead:
        return Note::Kind::copyStillBeingRead;
      case WriteRefusal::clipboardChanged:
        return Note::Kind::clipboardChanged;
    }
    // Reached only by a value outside the enumerators.
    return Note::Kind::swallowFailed;
  }
  static Effect heldPaste(bool flowTakesIt) {
    return Journal{Note{.kind = Note::Kind::heldPaste, .flowTakesIt = flowTakesIt}};
  }

  void clearKeyCodes() {
    customKeyUp_.reset();
    refusedCustomKeyUp_.reset();
    spentHeldKeyUp_.reset();
  }

  // Looks in each place where a press can leave its mark. The custom codes count only for a chord
  // that is not native, whereas a spent held press matches by key code alone.
  bool flowTookThePress(int64_t keyCode, bool native) const {
    if (!std::holds_alternative<Idle>(press_)) return true;
    if (!native && (customKeyUp_ == keyCode || refusedCustomKeyUp_ == keyCode)) return true;
    return spentHeldKeyUp_ == keyCode;
  }

  // Clears the way for a new press. If paste A is still forwarded and its key-down left, the step
  // is `again` with `Commit{A, lostKeyUp}`, and the press is `Idle` for the next call. A `Refused`
  // press has nothing to close and is dropped silently.
  std::optional<Step> closeEarlierPress(const Facts& facts) {
    clearKeyCodes();
    waiting_.reset();
    if (std::holds_alternative<Forwarded>(press_)) {
      return Step{Verdict::again, endPress(CommitPoint{CommitPoint::lostKeyUp}, facts.keyDownLeft)};
    }
    press_ = Idle{};
    return std::nullopt;
  }

  // Only a forwarded press yields effects; the state ends as `Idle` in either case, so a second
  // call returns nothing.
  std::vector<Effect> endPress(CommitPoint at, bool keyDownLeft) {
    std::vector<Effect> effects;
    if (auto* forwarded = std::get_if<Forwarded>(&press_)) {
      if (keyDownLeft) {
        effects.push_back(Commit{forwarded->paste, at});
      } else {
        effects.push_back(Abandon{forwarded->paste});
        effects.push_back(Journal{Note{.kind = Note::Kind::keyNeverLeft, .at = at}});
      }
    }
    press_ = Idle{};
    return effects;
  }

  // Set explicitly because `Forwarded` is the variant's first alternative and would otherwise be
  // the starting state.
  Press press_ = Idle{};
  // A press sets at most one of these three codes, and the next press clears them all.
  std::optional<int64_t> customKeyUp_;
  std::optional<int64_t> refusedCustomKeyUp_;
  std::optional<int64_t> spentHeldKeyUp_;
  // Filled exactly when a step returns `wait`, and emptied by the answer or by the next press.
  std::optional<Waiting> waiting_;
};

}  // namespace tavilune::kit
