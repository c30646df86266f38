// Every text of the bar, the status item and the refusal notices that reads
// differently by permission tier. The bar's own value types are taken as
// template parameters: any type with the fields the concepts below name serves.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/Environment/tier.h"

namespace tavilune::kit {

// One run of a reason: its text, shown as a keycap or not.
template <class R>
concept ReasonRun = std::default_initializable<R> && requires(R run) {
  run.text = std::string();
  run.isChord = true;
  { run.text == std::string() } -> std::convertible_to<bool>;
};

// The bar's content: its key (optional, with the cases armed, ready and
// hollow), its kinds, the copy it shows, its primary text, its reason (runs)
// and its button with the button's key.
template <class C>
concept NotifContentFields = requires(C content) {
  typename decltype(content.key)::value_type;
  content.key = decltype(content.key)::value_type::armed;
  content.key = decltype(content.key)::value_type::ready;
  content.key = decltype(content.key)::value_type::hollow;
  content.key = std::nullopt;
  content.leadingKind = content.kind;
  content.kind = std::nullopt;
  { content.itemID } -> std::convertible_to<std::optional<std::string>>;
  content.primary = std::string();
  content.button = std::string();
  content.button = std::nullopt;
  content.buttonKey = std::optional<std::string>();
  content.reason.clear();
}
&&ReasonRun<typename decltype(C::reason)::value_type>;

// The menu-bar key: whether it is filled, how many copies wait, and its help.
template <class K>
concept MenuBarKeyFields = requires(K key, const std::optional<std::string>& chord) {
  key.filled = true;
  { key.count } -> std::convertible_to<std::optional<int64_t>>;
  { key.help(chord) } -> std::convertible_to<std::string>;
};

// A notice: its title, message and shorter message.
template <class N>
concept NoticeFields = requires(N notice) {
  notice.title = std::string();
  notice.message = std::string();
  notice.shorter = std::optional<std::string>();
};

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

  template <ReasonRun Run>
  std::vector<Run> reason(const std::optional<std::string>& forNext) const;

  template <NotifContentFields Content>
  Content notif(Content content, std::optional<int64_t> allPasted = std::nullopt) const;
  template <NotifContentFields Content>
  Content openZone(Content content) const;

  template <MenuBarKeyFields Key>
  Key menuBarKey(Key key) const;
  template <MenuBarKeyFields Key>
  std::string menuBarHelp(const Key& key, const std::optional<std::string>& toggleChord) const;

  // `own` is the refusal's own notice, `which` the refusal when it is one the
  // tier may reword.
  template <NoticeFields Notice>
  Notice notice(std::optional<Reworded> which, Notice own) const;

  friend bool operator==(const TierWords&, const TierWords&) = default;

 private:
  template <ReasonRun Run>
  static Run chord() {
    Run run{};
    run.text = "⌘V";
    run.isChord = true;
    return run;
  }
  template <ReasonRun Run>
  static Run plain(std::string text) {
    Run run{};
    run.text = std::move(text);
    run.isChord = false;
    return run;
  }
};

template <ReasonRun Run>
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

template <NotifContentFields Content>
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

template <NotifContentFields Content>
Content TierWords::openZone(Content content) const {
  content = notif(std::move(content));
  // A "Next" button without a key survives only where ⌘V pastes.
  if (content.button == next && (content.buttonKey || tier != Tier::commandV)) {
    content.button = std::nullopt;
    content.buttonKey = std::nullopt;
  }
  return content;
}

template <MenuBarKeyFields Key>
Key TierWords::menuBarKey(Key key) const {
  key.filled = key.filled && tier == Tier::commandV;
  return key;
}

template <MenuBarKeyFields Key>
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

template <NoticeFields Notice>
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
