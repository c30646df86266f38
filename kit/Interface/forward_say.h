// Every text Fill Forward shows: the chooser's title and sentences, the
// words of each stop, the two refusals, and the bar's content in each of
// the feature's four situations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/forward_stop.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_facts.h"
#include "kit/Interface/notif_notice.h"

namespace tavilune::kit {

struct ForwardSay {
  // The chooser is open and waits for Fill.
  struct Choosing {
    ForwardChooser chooser;
    friend bool operator==(const Choosing&, const Choosing&) = default;
  };
  // Copy `ordinal` of `of` is about to be pasted.
  struct Filling {
    int64_t ordinal = 0;
    int64_t of = 0;
    friend bool operator==(const Filling&, const Filling&) = default;
  };
  // The run went through.
  struct Filled {
    int64_t count = 0;
    ForwardChooser::How how = ForwardChooser::How::tabBetween;
    int64_t waiting = 0;
    int64_t passedOver = 0;
    // The record's row and its table's rows, when the rest of a record was filled.
    std::optional<ForwardChooser::Record> row{};
    friend bool operator==(const Filled&, const Filled&) = default;
  };
  // The run stopped after `done` of `of`; `next` waits at `position` of `total`.
  struct Stopped {
    int64_t done = 0;
    int64_t of = 0;
    ForwardStop cause = ForwardStop::person;
    std::optional<NotifItem> next{};
    int64_t position = 0;
    int64_t total = 0;
    friend bool operator==(const Stopped&, const Stopped&) = default;
  };

  std::variant<Choosing, Filling, Filled, Stopped> situation;

  static constexpr std::string_view fill = "Fill";
  static constexpr std::string_view stop = "Stop";
  static NotifNotice needsAccessibility();
  static NotifNotice nothingToFill();

  static std::string title(const ForwardChooser& chooser);
  static std::string sentence(const ForwardChooser& chooser);
  // Two shorter forms of the sentence, the longer first.
  static std::vector<std::string> shorter(const ForwardChooser& chooser);
  static std::string words(ForwardStop stop);
  static std::string cause(ForwardStop stop);
  static std::string shortWords(ForwardStop stop);

  NotifContent content() const;

  friend bool operator==(const ForwardSay& a, const ForwardSay& b) {
    return a.content() == b.content();
  }
};

}  // namespace tavilune::kit
