// Every text of the bar, the status item and the refusal notices that reads
// differently by permission tier. The bar's own value types are taken as
// template parameters: any type with the fields named below serves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/Environment/tier.h"

namespace tavilune::kit {

struct TierWords {
  static constexpr std::string_view next = "Next";

  // The refusals whose notice the tier rewords.
  enum class Reworded : uint8_t {
    flowLocked,
    needsAccessibility,
    clipboardChanged,
    copyStillBeingRead
  };

  Tier tier = Tier::commandV;
  // The Next command's chord as shown, none when no chord is set.
  std::optional<std::string> nextChord{};
  // The copy the Next command has on the clipboard.
  std::optional<std::string> handedID{};

  std::string_view nextCommand() const {
    return tier == Tier::copyNext ? "Copy Next" : "Paste Next";
  }
  // The Next chord trimmed; none when nothing is left.
  std::optional<std::string> nextKeyText() const;

  // `Run` has `text` and `isChord`.
  template <class Run>
  std::vector<Run> reason(const std::optional<std::string>& forNext) const;

  // `Content` has `key` (optional, with the cases armed, ready, hollow,
  // pressed), `leadingKind`, `kind`, `itemID`, `primary`, `reason` (runs),
  // `button` and `buttonKey`.
  template <class Content>
  Content notif(Content content, std::optional<int64_t> allPasted = std::nullopt) const;
  template <class Content>
  Content openZone(Content content) const;

  // `Key` has `filled`, `count` and `help(toggleChord)`.
  template <class Key>
  Key menuBarKey(Key key) const;
  template <class Key>
  std::string menuBarHelp(const Key& key, const std::optional<std::string>& toggleChord) const;

  // `Notice` has `title`, `message` and `shorter`; `own` is the refusal's own
  // notice, `which` the refusal when it is one the tier may reword.
  template <class Notice>
  Notice notice(std::optional<Reworded> which, Notice own) const;

  friend bool operator==(const TierWords&, const TierWords&) = default;

 private:
  template <class Run>
  static Run chord() {
    Run run{};
    run.text = "⌘V";
    run.isChord = true;
    return run;
  }
  template <class Run>
  static Run plain(std::string text) {
    Run run{};
    run.text = std::move(text);
    run.isChord = false;
    return run;
  }
};

template <class Run>
std::vector<Run> TierWords::reason(const std::optional<std::string>& forNext) const {
  switch (tier) {
    case Tier::commandV:
      return {};
    case Tier::nextPastes:
      return {plain<Run>("Next pastes it.")};
    case Tier::copyNext:
      if (forNext && handedID && *forNext == *handedID) {
        return {plain<Run>("On the clipboard. "), chord<Run>(), plain<Run>(" pastes it.")};
      }
      return {plain<Run>("Next puts it on the clipboard.")};
  }
  return {};
}

template <class Content>
Content TierWords::notif(Content content, std::optional<int64_t> allPasted) const {
  using Key = typename decltype(content.key)::value_type;
  using Run = typename decltype(content.reason)::value_type;
  if (tier == Tier::commandV) return content;

  if (content.key == Key::ready) {
    content.key = Key::hollow;
  } else if (content.key == Key::armed) {
    if (content.reason.empty()) content.reason = reason<Run>(content.itemID);
    const std::vector<std::pair<std::string, bool>> blankCell = {
        {"A blank cell: ", false}, {"⌘V", true}, {" pastes nothing and moves on.", false}};
    bool isBlankCell = content.reason.size() == blankCell.size();
    for (size_t i = 0; isBlankCell && i < blankCell.size(); ++i) {
      isBlankCell = content.reason[i].text == blankCell[i].first &&
                    content.reason[i].isChord == blankCell[i].second;
    }
    if (isBlankCell)
      content.reason = {plain<Run>("A blank cell: nothing to paste. Next moves on.")};
    content.button = std::string(next);
    content.buttonKey = nextKeyText();
    content.leadingKind = content.kind;
    content.kind = std::nullopt;
    content.key = std::nullopt;
  }

  if (allPasted) {
    if (tier == Tier::copyNext) {
      content.primary = *allPasted == 1 ? std::string("1 copy handed over")
                                        : "All " + std::to_string(*allPasted) + " handed over";
    }
    content.reason = {chord<Run>(), plain<Run>(" is the Mac's.")};
  }
  return content;
}

template <class Content>
Content TierWords::openZone(Content content) const {
  content = notif(std::move(content));
  // A "Next" button without a key survives only where ⌘V pastes.
  if (content.button == next && (content.buttonKey || tier != Tier::commandV)) {
    content.button = std::nullopt;
    content.buttonKey = std::nullopt;
  }
  return content;
}

template <class Key>
Key TierWords::menuBarKey(Key key) const {
  key.filled = key.filled && tier == Tier::commandV;
  return key;
}

template <class Key>
std::string TierWords::menuBarHelp(const Key& key,
                                   const std::optional<std::string>& toggleChord) const {
  if (tier == Tier::commandV || !key.count || *key.count < 1) {
    return menuBarKey(key).help(toggleChord);
  }
  const auto keyText = nextKeyText();
  const std::string name = keyText ? "Next (" + *keyText + ")" : std::string(next);
  const std::string action =
      tier == Tier::copyNext ? "puts the next one on the clipboard" : "pastes the next one";
  const std::string waiting =
      *key.count == 1 ? std::string("1 copy waits") : std::to_string(*key.count) + " copies wait";
  return "Tavilune. ⌘V is the Mac's. " + name + " " + action + ". " + waiting + ".";
}

template <class Notice>
Notice TierWords::notice(std::optional<Reworded> which, Notice own) const {
  if (!which || tier == Tier::commandV) return own;
  switch (*which) {
    case Reworded::flowLocked:
      own.message = "New copies are not kept. Next still works.";
      own.shorter = std::nullopt;
      break;
    case Reworded::needsAccessibility:
      if (tier != Tier::copyNext) break;
      own.message = "Tavilune is not allowed to send ⌘V. Choose Check Permissions… in More.";
      own.shorter = "Tavilune is not allowed to send ⌘V.";
      break;
    case Reworded::clipboardChanged:
      if (tier != Tier::copyNext) break;
      own.title = "Not on the clipboard";
      own.message = "The clipboard changed meanwhile. Press Next again.";
      own.shorter = std::nullopt;
      break;
    case Reworded::copyStillBeingRead:
      if (tier != Tier::copyNext) break;
      own.title = "Not on the clipboard";
      own.message = "The last copy is still being read. Press Next again.";
      own.shorter = std::nullopt;
      break;
  }
  return own;
}

}  // namespace tavilune::kit
