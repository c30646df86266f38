// Simulated accessibility of other applications: elements with attributes a
// test sets, writes an application takes or refuses, the settable query,
// hit tests over the applications' windows, children an application shows
// only once asked to publish its tree, slow and hung applications whose
// calls run into the messaging time-out, and counters of every call.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/system.h"

namespace tavilune::platform::sim {

class Accessibility final : public platform::Accessibility {
 public:
  // The system's default wait for an application's answer.
  static constexpr double defaultTimeoutSeconds = 6.0;
  static constexpr AXElement systemWideElement{-1, 0};

  Accessibility(Clock& clock, const platform::System& system);

  AXElement application(int32_t pid) override;
  AXElement systemWide() override { return systemWideElement; }
  void setMessagingTimeout(const AXElement& element, double seconds) override;
  AXResult copyAttribute(const AXElement& element, std::string_view attribute) override;
  AXResults copyAttributes(const AXElement& element,
                           const std::vector<std::string>& attributes) override;
  AXResult copyParameterizedAttribute(const AXElement& element, std::string_view attribute,
                                      const AXValue& parameter) override;
  AXSettable isAttributeSettable(const AXElement& element, std::string_view attribute) override;
  std::optional<AXError> setAttributeValue(const AXElement& element, std::string_view attribute,
                                           const AXValue& value) override;
  AXHit elementAtPosition(const AXElement& application, AXPoint at) override;

  // Fixtures: an application's tree of elements and how they answer.
  void addApplication(int32_t pid);
  AXElement addElement(int32_t pid);
  void setAttribute(const AXElement& element, const std::string& attribute, AXValue value);
  void failAttribute(const AXElement& element, const std::string& attribute, AXError error);
  // How the element answers a parameterised attribute; unset, unsupported.
  using ParameterizedAnswer = std::function<AXResult(const AXValue& parameter)>;
  void setParameterized(const AXElement& element, const std::string& attribute,
                        ParameterizedAnswer answer);
  // The attribute is no longer there (reads answer unsupported).
  void clearAttribute(const AXElement& element, const std::string& attribute);
  // Gone: every call to it answers invalid element.
  void removeElement(const AXElement& element);
  // What the settable query answers; unset, false.
  void setSettable(const AXElement& element, const std::string& attribute, AXSettable answer);
  // Writes of the attribute fail with `error` until refused with none.
  void refuseWrite(const AXElement& element, const std::string& attribute,
                   std::optional<AXError> error);
  // The several-attributes request to the element fails as a whole.
  void failRequests(const AXElement& element, std::optional<AXError> error);
  // A secure text field: it never answers `AXValue`, and such requests are
  // counted apart.
  void setSecure(const AXElement& element, bool secure);
  // Left out of its parent's `AXChildren` and of hit tests until the
  // application publishes its tree: its `AXManualAccessibility` or
  // `AXEnhancedUserInterface` holds true, and `delay` has passed or
  // `requests` calls came since (both 0: at once). Hidden again once neither
  // holds true. While hidden, a focus inside it reads as no focused element.
  void setUnpublished(const AXElement& element, bool unpublished);
  void showPublishedAfter(int32_t pid, Nanoseconds delay, int requests);
  // An application that acts on writes: it answers an error to refuse one,
  // none to take it (the value is then stored as the attribute's, unless the
  // application publishes what it shows itself, which a write it took and
  // ignored leaves as it was).
  struct WriteAnswer {
    std::optional<AXError> refused{};
    bool publishesItself = false;
  };
  using WriteHandler =
      std::function<WriteAnswer(const AXElement&, const std::string&, const AXValue&)>;
  void setWriteHandler(int32_t pid, WriteHandler handler);
  // The front application, whose focused element the system-wide element answers.
  void setFrontApplication(std::function<std::optional<int32_t>()> front);
  // Every call into this application takes `delay` before it answers.
  void setDelay(int32_t pid, Nanoseconds delay);
  // Every call to this element takes `delay` before it answers, besides its
  // application's.
  void setElementDelay(const AXElement& element, Nanoseconds delay);
  // A hung application answers no call: each runs into its time-out.
  void hang(int32_t pid, bool hung);
  // Runs `change` once, right after the `count`-th call of all (counting
  // from now), so a tree can change in the middle of a walk.
  void whenRequests(int count, std::function<void()> change);

  // Counters. `reads()` counts single-attribute reads; `requests` counts
  // each attribute asked of an element, one at a time or several at once.
  int reads() const;
  int messages() const;
  // The messages sent to one element (its application's own calls aside).
  int messages(const AXElement& element) const;
  int requests(const AXElement& element, const std::string& attribute) const;
  int writes(const AXElement& element, const std::string& attribute) const;
  // The last value written to the attribute and taken.
  std::optional<AXValue> written(const AXElement& element, const std::string& attribute) const;
  int secureValueRequests() const;
  // The time-out in force for calls to the element, in seconds.
  double messagingTimeout(const AXElement& element) const;
  bool isPublishing(int32_t pid) const;

 private:
  using Key = std::pair<int32_t, uint64_t>;
  using Stored = std::variant<AXValue, AXError>;
  struct Element {
    std::map<std::string, Stored, std::less<>> attributes;
    std::map<std::string, AXSettable, std::less<>> settable;
    std::map<std::string, ParameterizedAnswer, std::less<>> parameterized;
    std::map<std::string, AXError, std::less<>> refusedWrites;
    std::optional<AXError> failedRequests;
    bool secure = false;
    bool unpublished = false;
  };
  struct Publishing {
    std::optional<Nanoseconds> since;
    int messagesThen = 0;
    Nanoseconds delay{0};
    int requests = 0;
  };
  struct Pending {
    int at = 0;
    std::function<void()> change;
  };

  // Waits as the application makes the caller wait; false when the call
  // ran into its time-out.
  bool answerIn(const AXElement& element, int32_t pid);
  // After each call: the changes whose turn came.
  void afterCall();
  std::optional<Stored> readLocked(const AXElement& element, std::string_view attribute);
  double timeoutLocked(const AXElement& element) const;
  bool shownLocked(int32_t pid) const;
  Stored focusedAnswerLocked(const Stored& focused) const;
  void republishLocked(int32_t pid);
  std::optional<AXElement> hitLocked(int32_t pid, AXPoint at) const;
  std::optional<AXElement> deepestLocked(const AXElement& element, AXPoint at, bool shown) const;
  void pass(Nanoseconds duration);

  Clock& clock_;
  const platform::System& system_;
  mutable std::mutex lock_;
  std::map<Key, Element> elements_;
  std::map<Key, double> timeouts_;
  std::map<int32_t, Nanoseconds> delays_;
  std::map<Key, Nanoseconds> elementDelays_;
  std::set<int32_t> hung_;
  std::map<int32_t, WriteHandler> writeHandlers_;
  std::map<int32_t, Publishing> publishing_;
  std::function<std::optional<int32_t>()> front_;
  std::vector<Pending> pending_;
  std::map<std::pair<Key, std::string>, int, std::less<>> requests_;
  std::map<Key, int> messagesTo_;
  std::map<std::pair<Key, std::string>, int, std::less<>> writes_;
  std::map<std::pair<Key, std::string>, AXValue, std::less<>> written_;
  uint64_t nextID_ = 1;
  int reads_ = 0;
  int messages_ = 0;
  int secureValueRequests_ = 0;
};

}  // namespace tavilune::platform::sim
