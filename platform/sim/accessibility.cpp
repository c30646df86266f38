// Calls into the simulated applications. A slow application makes the caller
// wait on the clock, up to the messaging time-out in force; a hung one makes
// it wait the whole time-out. Nothing calls a write handler or a change with
// the lock held, so they may call back in.
#include "platform/sim/accessibility.h"

#include <algorithm>
#include <chrono>

namespace tavilune::platform::sim {
namespace {

constexpr std::string_view focusedElement = "AXFocusedUIElement";
// Either of these set to true on an application's own element starts the countdown after which its
// unpublished elements show; `republishLocked` and `shownLocked` do the work.
constexpr std::string_view publishingAttributes[] = {"AXManualAccessibility",
                                                     "AXEnhancedUserInterface"};

bool isPublishingAttribute(std::string_view attribute) {
  return std::find(std::begin(publishingAttributes), std::end(publishingAttributes), attribute) !=
         std::end(publishingAttributes);
}

}  // namespace

Accessibility::Accessibility(Clock& clock, const platform::System& system)
    : clock_(clock), system_(system) {}

// Id 0 under a pid is the application itself. Nothing is looked up here, so an unknown pid fails
// only when the element is used.
AXElement Accessibility::application(int32_t pid) {
  return {pid, 0};
}

// A time-out of zero or less is stored but skipped by `timeoutLocked`, so setting 0 brings back
// the next wider one.
void Accessibility::setMessagingTimeout(const AXElement& element, double seconds) {
  std::lock_guard guard(lock_);
  timeouts_[{element.pid, element.id}] = seconds;
}

// The narrowest positive time-out wins: the element's own, then its application's, then the
// system-wide one, then the default. With 2 s on the application and 0.5 s system-wide, an element
// without its own gets 2 s; setting the application's to 0 gives it 0.5 s. The caller holds the
// lock.
double Accessibility::timeoutLocked(const AXElement& element) const {
  for (const Key& key : {Key{element.pid, element.id}, Key{element.pid, 0},
                        Key{systemWideElement.pid, systemWideElement.id}}) {
    auto found = timeouts_.find(key);
    if (found != timeouts_.end() && found->second > 0) return found->second;
  }
  return defaultTimeoutSeconds;
}

// Counts one message and lets the time it costs pass; false means the time-out came first. The
// time-out and the element's delay go by `element`, the application's delay and hang by `pid`,
// because a system-wide call is answered by some other application.
bool Accessibility::answerIn(const AXElement& element, int32_t pid) {
  Nanoseconds delay{0};
  bool hung = false;
  double timeout = defaultTimeoutSeconds;
  {
    std::lock_guard guard(lock_);
    ++messages_;
    ++messagesTo_[Key{element.pid, element.id}];
    timeout = timeoutLocked(element);
    hung = hung_.count(pid) > 0;
    // The two delays add up. 300 ms for the application and 200 ms for the element make 500 ms, so
    // a time-out of 400 ms passes 400 ms and fails. A delay equal to the time-out is still
    // answered.
    if (auto slow = delays_.find(pid); slow != delays_.end()) delay = slow->second;
    if (auto slow = elementDelays_.find(Key{element.pid, element.id}); slow != elementDelays_.end()) {
      delay += slow->second;
    }
  }
  const auto patience =
      std::chrono::duration_cast<Nanoseconds>(std::chrono::duration<double>(timeout));
  // Reached with the lock released: while time passes, other work may run and call in here.
  if (hung || delay > patience) {
    pass(patience);
    return false;
  }
  if (delay.count() > 0) pass(delay);
  return true;
}

// Runs the changes that have come due by message count, so it has to follow `answerIn`, which
// raises that count. They are moved out under the lock and called after it is released. A change
// that schedules another leaves it for the end of a later call, since `due` is already fixed.
void Accessibility::afterCall() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard guard(lock_);
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->at <= messages_) {
        due.push_back(std::move(it->change));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& change : due) change();
}

// An application that has not published its tree names no focused element
// while the focus sits in an element it does not show yet.
Accessibility::Stored Accessibility::focusedAnswerLocked(const Stored& focused) const {
  const auto* value = std::get_if<AXValue>(&focused);
  const auto* element = value ? std::get_if<AXElement>(value) : nullptr;
  if (element == nullptr) return focused;
  auto each = elements_.find({element->pid, element->id});
  // The focus is named as stored if its element is unknown, is not marked unpublished, or belongs
  // to an application that already shows its tree.
  if (each == elements_.end() || !each->second.unpublished || shownLocked(element->pid)) return focused;
  return Stored(AXError::noValue);
}

// Whether unpublished elements of this application are visible by now. Without `since` they are
// not; with neither a delay nor a request count they are at once; otherwise whichever is reached
// first is enough. Switched on at 1000 ms and 10 messages with 200 ms and 3 requests, they show at
// 1200 ms or at message 13. `messages_` counts calls to all applications, not just this one.
bool Accessibility::shownLocked(int32_t pid) const {
  auto found = publishing_.find(pid);
  if (found == publishing_.end() || !found->second.since) return false;
  const Publishing& p = found->second;
  if (p.delay.count() == 0 && p.requests == 0) return true;
  if (p.delay.count() > 0 && clock_.uptime() - *p.since >= p.delay) return true;
  return p.requests > 0 && messages_ - p.messagesThen >= p.requests;
}

// Works the switch out afresh from both stored attributes, so either one being true keeps it on
// and turning one off does not hide the tree while the other holds. An attribute that holds an
// error counts as off.
void Accessibility::republishLocked(int32_t pid) {
  bool on = false;
  if (auto app = elements_.find({pid, 0}); app != elements_.end()) {
    for (std::string_view name : publishingAttributes) {
      auto value = app->second.attributes.find(name);
      if (value == app->second.attributes.end()) continue;
      const auto* held = std::get_if<AXValue>(&value->second);
      const auto* flag = held ? std::get_if<bool>(held) : nullptr;
      on = on || (flag && *flag);
    }
  }
  Publishing& p = publishing_[pid];
  // Only the step from off to on records the start, so writing true again does not restart the
  // countdown. Once both are off the start is cleared, and the next true begins from zero.
  if (on && !p.since) {
    p.since = clock_.uptime();
    p.messagesThen = messages_;
  } else if (!on) {
    p.since.reset();
  }
}

// Looks an attribute up without passing any time; the caller holds the lock. No result at all
// means the element does not exist, while a stored error is an answer about the attribute. The
// request is counted first, so asking a missing element counts too.
std::optional<Accessibility::Stored> Accessibility::readLocked(const AXElement& element,
                                                               std::string_view attribute) {
  const Key key{element.pid, element.id};
  ++requests_[{key, std::string(attribute)}];
  auto found = elements_.find(key);
  // With no entry of its own, the system-wide element knows just the focused application and the
  // focused element, both taken from the front application. No front application, or none with a
  // focus, gives `noValue`; other attributes are unsupported.
  if (element == systemWideElement && found == elements_.end()) {
    if (attribute == focusedElement || attribute == "AXFocusedApplication") {
      const std::optional<int32_t> front = front_ ? front_() : std::nullopt;
      if (!front) return Stored(AXError::noValue);
      if (attribute == "AXFocusedApplication") return Stored(AXValue(AXElement{*front, 0}));
      auto app = elements_.find({*front, 0});
      if (app == elements_.end()) return Stored(AXError::noValue);
      auto value = app->second.attributes.find(focusedElement);
      return value == app->second.attributes.end() ? Stored(AXError::noValue) : focusedAnswerLocked(value->second);
    }
    return Stored(AXError::unsupported);
  }
  if (found == elements_.end()) return std::nullopt;
  // A focus that is not set falls through to `unsupported` below, unlike the system-wide query,
  // which says `noValue`.
  if (attribute == focusedElement) {
    auto value = found->second.attributes.find(attribute);
    if (value != found->second.attributes.end()) return focusedAnswerLocked(value->second);
  }
  // Checked before the lookup, so a secure element never gives out its value, whether or not one
  // is stored, and each attempt is counted for `secureValueRequests`.
  if (found->second.secure && attribute == "AXValue") {
    ++secureValueRequests_;
    return Stored(AXError::noValue);
  }
  auto value = found->second.attributes.find(attribute);
  if (value == found->second.attributes.end()) return Stored(AXError::unsupported);
  if (attribute == "AXChildren" && !shownLocked(element.pid)) {
    if (const auto* held = std::get_if<AXValue>(&value->second)) {
      if (const auto* children = std::get_if<AXElements>(held)) {
        // A filtered copy is answered and the stored list stays whole, so the children left out
        // appear as soon as the application shows them. A child with no entry, such as a removed
        // one, is still listed.
        AXElements shown;
        for (const AXElement& child : *children) {
          auto each = elements_.find({child.pid, child.id});
          if (each == elements_.end() || !each->second.unpublished) shown.push_back(child);
        }
        return Stored(AXValue(std::move(shown)));
      }
    }
  }
  return value->second;
}

// The answer is fixed before the wait, so a change made while time passes, or by `afterCall`, is
// seen only by the next read. A time-out throws the answer away, though the read stays counted.
AXResult Accessibility::copyAttribute(const AXElement& element, std::string_view attribute) {
  if (!system_.isAccessibilityTrusted()) return AXError::notTrusted;
  std::optional<Stored> answer;
  {
    std::lock_guard guard(lock_);
    ++reads_;
    answer = readLocked(element, attribute);
  }
  // A missing element fails at once: no message is counted and no time passes.
  if (!answer) return AXError::invalidElement;
  // A system-wide read takes as long as the front application needs; with none in front, pid -1 is
  // used for the delays.
  const int32_t pid = element == systemWideElement ? (front_ ? front_().value_or(-1) : -1)
                                                   : element.pid;
  const bool answered = answerIn(element, pid);
  afterCall();
  if (!answered) return AXError::cannotComplete;
  if (auto* error = std::get_if<AXError>(&*answer)) return *error;
  return std::get<AXValue>(*answer);
}

// The handler is copied out under the lock and called after the wait, without the lock, so it may
// call back in. Asking for an attribute without a handler still costs a whole message before
// `unsupported` comes back.
AXResult Accessibility::copyParameterizedAttribute(const AXElement& element, std::string_view attribute,
                                                   const AXValue& parameter) {
  if (!system_.isAccessibilityTrusted()) return AXError::notTrusted;
  ParameterizedAnswer handler;
  bool exists = false;
  {
    std::lock_guard guard(lock_);
    ++reads_;
    const Key key{element.pid, element.id};
    ++requests_[{key, std::string(attribute)}];
    auto found = elements_.find(key);
    if (found != elements_.end()) {
      exists = true;
      auto answer = found->second.parameterized.find(attribute);
      if (answer != found->second.parameterized.end()) handler = answer->second;
    }
  }
  if (!exists) return AXError::invalidElement;
  const bool answered = answerIn(element, element.pid);
  afterCall();
  if (!answered) return AXError::cannotComplete;
  if (!handler) return AXError::unsupported;
  return handler(parameter);
}

void Accessibility::setParameterized(const AXElement& element, const std::string& attribute,
                                     ParameterizedAnswer answer) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].parameterized[attribute] = std::move(answer);
}

// Reads many attributes for the price of one message: `answerIn` runs once however long the list
// is, while each attribute counts as its own request. Results stand in the order asked, and an
// error on one attribute fills its slot without failing the others.
AXResults Accessibility::copyAttributes(const AXElement& element,
                                        const std::vector<std::string>& attributes) {
  if (!system_.isAccessibilityTrusted()) return AXError::notTrusted;
  std::vector<AXResult> results;
  std::optional<AXError> failed;
  {
    std::lock_guard guard(lock_);
    auto found = elements_.find({element.pid, element.id});
    // The system-wide element is let through without an entry because `readLocked` can answer for
    // it.
    if (found == elements_.end() && element != systemWideElement) {
      failed = AXError::invalidElement;
    } else if (found != elements_.end() && found->second.failedRequests) {
      failed = found->second.failedRequests;
    } else {
      for (const std::string& attribute : attributes) {
        const std::optional<Stored> answer = readLocked(element, attribute);
        if (!answer) {
          results.emplace_back(AXError::invalidElement);
        } else if (const auto* error = std::get_if<AXError>(&*answer)) {
          results.emplace_back(*error);
        } else {
          results.emplace_back(std::get<AXValue>(*answer));
        }
      }
    }
  }
  // An error set by `failRequests` normally comes back after the wait, like a real answer. Only
  // `invalidElement`, from there or from a missing entry, returns at once and costs no message.
  if (failed == AXError::invalidElement) return *failed;
  const bool answered = answerIn(element, element.pid);
  afterCall();
  if (!answered) return AXError::cannotComplete;
  if (failed) return *failed;
  return results;
}

// An attribute nobody set an answer for is not settable. The stored answer may also be an error,
// which is passed on as it is.
AXSettable Accessibility::isAttributeSettable(const AXElement& element,
                                              std::string_view attribute) {
  if (!system_.isAccessibilityTrusted()) return AXError::notTrusted;
  AXSettable answer = false;
  {
    std::lock_guard guard(lock_);
    // The prefix keeps these apart from reads of the same attribute: look them up with `requests`
    // under "settable " plus the name.
    ++requests_[{Key{element.pid, element.id}, "settable " + std::string(attribute)}];
    auto found = elements_.find({element.pid, element.id});
    if (found == elements_.end()) return AXError::invalidElement;
    if (auto settable = found->second.settable.find(attribute);
        settable != found->second.settable.end()) {
      answer = settable->second;
    }
  }
  const bool answered = answerIn(element, element.pid);
  afterCall();
  if (!answered) return AXError::cannotComplete;
  return answer;
}

// Goes in steps: decide on a refusal under the lock, pass the time, ask the write handler without
// the lock, then store under the lock again. A time-out stops before the handler, so nothing is
// stored. No error in the result means the write was accepted.
std::optional<AXError> Accessibility::setAttributeValue(const AXElement& element,
                                                        std::string_view attribute,
                                                        const AXValue& value) {
  if (!system_.isAccessibilityTrusted()) return AXError::notTrusted;
  const std::string name(attribute);
  const Key key{element.pid, element.id};
  std::optional<AXError> refused;
  WriteHandler handler;
  {
    std::lock_guard guard(lock_);
    // Counts attempts, including those that are refused, time out or name a missing element.
    ++writes_[{key, name}];
    auto found = elements_.find(key);
    if (found == elements_.end()) return AXError::invalidElement;
    Element& target = found->second;
    // A refusal set by `refuseWrite` comes first and hides the other reasons. After it, only a
    // settable answer of exactly true lets the write go on; a missing answer, false or an error
    // all give `unsupported`.
    if (auto refusal = target.refusedWrites.find(name); refusal != target.refusedWrites.end()) {
      refused = refusal->second;
    } else if (auto settable = target.settable.find(name);
               settable == target.settable.end() || settable->second != AXSettable(true)) {
      refused = AXError::unsupported;
    } else if (auto held = target.attributes.find(name); held != target.attributes.end()) {
      // A value of another kind than the attribute holds is refused.
      if (const auto* was = std::get_if<AXValue>(&held->second); was && was->index() != value.index()) {
        // Kinds are compared by the variant's index: a point written over a bool is refused, a
        // bool over a bool is not. An attribute with no value yet, or holding an error, takes any
        // kind.
        refused = AXError::illegalArgument;
      }
    }
    if (auto each = writeHandlers_.find(element.pid); each != writeHandlers_.end()) {
      handler = each->second;
    }
  }
  const bool answered = answerIn(element, element.pid);
  bool stores = true;
  // The handler may refuse the write, or say that it publishes the value itself; the attribute is
  // then left alone below, but `written` still records the value.
  if (answered && !refused && handler) {
    const WriteAnswer answer = handler(element, name, value);
    refused = answer.refused;
    stores = !answer.publishesItself;
  }
  if (answered && !refused) {
    std::lock_guard guard(lock_);
    // Looked up again because the wait and the handler ran without the lock and may have removed
    // the element. The earlier `found` must not be used here.
    auto found = elements_.find(key);
    if (found == elements_.end()) {
      refused = AXError::invalidElement;
    } else {
      if (stores) found->second.attributes.insert_or_assign(name, value);
      written_.insert_or_assign({key, name}, value);
      // Has to follow the store, because `republishLocked` reads the flags from the stored
      // attributes.
      if (element.id == 0 && isPublishingAttribute(name)) republishLocked(element.pid);
    }
  }
  afterCall();
  if (!answered) return AXError::cannotComplete;
  return refused;
}

// Finds the innermost element at a point, depth first: the first child in list order that contains
// it wins, and the element itself is the answer if no child does. A child that sticks out of its
// parent is not found there, since the parent is tested first.
std::optional<AXElement> Accessibility::deepestLocked(const AXElement& element, AXPoint at,
                                                      bool shown) const {
  auto found = elements_.find({element.pid, element.id});
  // A hidden element takes its whole subtree with it, so the hit lands on the nearest visible
  // ancestor.
  if (found == elements_.end() || (found->second.unpublished && !shown)) return std::nullopt;
  const auto& attributes = found->second.attributes;
  auto position = attributes.find("AXPosition");
  auto size = attributes.find("AXSize");
  // Without both a position and a size, neither the element nor its children can be hit.
  if (position == attributes.end() || size == attributes.end()) return std::nullopt;
  const auto* p = std::get_if<AXValue>(&position->second);
  const auto* s = std::get_if<AXValue>(&size->second);
  const auto* origin = p ? std::get_if<AXPoint>(p) : nullptr;
  const auto* extent = s ? std::get_if<AXSize>(s) : nullptr;
  if (!origin || !extent) return std::nullopt;
  // The left and top edges are inside, the right and bottom ones outside: at x 100 with width 50,
  // 149 hits and 150 does not. Two elements side by side therefore never both claim the shared
  // edge.
  if (at.x < origin->x || at.y < origin->y || at.x >= origin->x + extent->width ||
      at.y >= origin->y + extent->height) {
    return std::nullopt;
  }
  if (auto children = attributes.find("AXChildren"); children != attributes.end()) {
    const auto* held = std::get_if<AXValue>(&children->second);
    if (const auto* list = held ? std::get_if<AXElements>(held) : nullptr) {
      for (const AXElement& child : *list) {
        if (auto deeper = deepestLocked(child, at, shown)) return deeper;
      }
    }
  }
  return element;
}

// Tries the windows in the order of "AXWindows", so where two overlap the one listed first is hit.
// No such list, or an error in its place, means no hit.
std::optional<AXElement> Accessibility::hitLocked(int32_t pid, AXPoint at) const {
  auto app = elements_.find({pid, 0});
  if (app == elements_.end()) return std::nullopt;
  auto windows = app->second.attributes.find("AXWindows");
  if (windows == app->second.attributes.end()) return std::nullopt;
  const auto* held = std::get_if<AXValue>(&windows->second);
  const auto* list = held ? std::get_if<AXElements>(held) : nullptr;
  if (!list) return std::nullopt;
  const bool shown = shownLocked(pid);
  for (const AXElement& window : *list) {
    if (auto hit = deepestLocked(window, at, shown)) return hit;
  }
  return std::nullopt;
}

// The hit is worked out before the wait, as in `copyAttribute`. A known application with nothing
// at the point answers `noValue`, while an unknown one is an invalid element and costs no message.
AXHit Accessibility::elementAtPosition(const AXElement& application, AXPoint at) {
  if (!system_.isAccessibilityTrusted()) return AXError::notTrusted;
  std::optional<AXElement> hit;
  int32_t pid = application.pid;
  {
    std::lock_guard guard(lock_);
    if (application == systemWideElement) {
      // The front application's windows lie over everyone else's.
      std::vector<int32_t> order;
      if (auto front = front_ ? front_() : std::nullopt) order.push_back(*front);
      for (const auto& [key, element] : elements_) {
        // Keys with id 0 are the applications. The one in front is already first in the order and
        // is not tried twice.
        if (key.second == 0 && (order.empty() || order.front() != key.first)) {
          order.push_back(key.first);
        }
      }
      for (int32_t each : order) {
        if ((hit = hitLocked(each, at))) {
          // The application that was hit is the one that answers, so its delay or hang applies to
          // the call.
          pid = each;
          break;
        }
      }
    } else {
      if (elements_.find({application.pid, 0}) == elements_.end()) {
        return AXError::invalidElement;
      }
      hit = hitLocked(application.pid, at);
    }
  }
  const bool answered = answerIn(application, pid);
  afterCall();
  if (!answered) return AXError::cannotComplete;
  if (!hit) return AXError::noValue;
  return *hit;
}

// Adding an application again leaves its attributes as they are.
void Accessibility::addApplication(int32_t pid) {
  std::lock_guard guard(lock_);
  elements_.try_emplace({pid, 0});
}

// Also adds the application if it is not there yet. Ids come from one counter for all
// applications, so no two added elements share one.
AXElement Accessibility::addElement(int32_t pid) {
  std::lock_guard guard(lock_);
  const AXElement element{pid, nextID_++};
  elements_.try_emplace({pid, 0});
  elements_.try_emplace({pid, element.id});
  return element;
}

// Creates the element's entry if there is none, as the other setters with a subscript do, so
// setting something on a removed element brings it back.
void Accessibility::setAttribute(const AXElement& element, const std::string& attribute,
                                 AXValue value) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].attributes.insert_or_assign(attribute, std::move(value));
  if (element.id == 0 && isPublishingAttribute(attribute)) republishLocked(element.pid);
}

// The error takes the place of the value, and a later `setAttribute` takes the place of the error.
void Accessibility::failAttribute(const AXElement& element, const std::string& attribute,
                                  AXError error) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].attributes.insert_or_assign(attribute, error);
  if (element.id == 0 && isPublishingAttribute(attribute)) republishLocked(element.pid);
}

// Afterwards the attribute reads as `unsupported`, or as secure or focus rules say. An unknown
// element is left unknown.
void Accessibility::clearAttribute(const AXElement& element, const std::string& attribute) {
  std::lock_guard guard(lock_);
  auto found = elements_.find({element.pid, element.id});
  if (found == elements_.end()) return;
  found->second.attributes.erase(attribute);
  if (element.id == 0 && isPublishingAttribute(attribute)) republishLocked(element.pid);
}

// Only the entry itself goes. Lists that name the element keep it, so a caller can still be handed
// it and then get `invalidElement`, and its counts and written values stay readable.
void Accessibility::removeElement(const AXElement& element) {
  std::lock_guard guard(lock_);
  elements_.erase({element.pid, element.id});
}

void Accessibility::setSettable(const AXElement& element, const std::string& attribute,
                                AXSettable answer) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].settable.insert_or_assign(attribute, answer);
}

// No error lifts the refusal; the settable answer and the kind of value then decide again.
void Accessibility::refuseWrite(const AXElement& element, const std::string& attribute,
                                std::optional<AXError> error) {
  std::lock_guard guard(lock_);
  auto& refused = elements_[{element.pid, element.id}].refusedWrites;
  if (error) {
    refused.insert_or_assign(attribute, *error);
  } else {
    refused.erase(attribute);
  }
}

// Applies to `copyAttributes` as a whole; single reads of the same element still answer.
void Accessibility::failRequests(const AXElement& element, std::optional<AXError> error) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].failedRequests = error;
}

void Accessibility::setSecure(const AXElement& element, bool secure) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].secure = secure;
}

void Accessibility::setUnpublished(const AXElement& element, bool unpublished) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].unpublished = unpublished;
}

// Leaves the recorded start alone, so it may be called before or after the attribute is set; new
// limits count from the original start.
void Accessibility::showPublishedAfter(int32_t pid, Nanoseconds delay, int requests) {
  std::lock_guard guard(lock_);
  Publishing& p = publishing_[pid];
  p.delay = delay;
  p.requests = requests;
}

// One handler serves every element of the application, and a new one replaces it.
void Accessibility::setWriteHandler(int32_t pid, WriteHandler handler) {
  std::lock_guard guard(lock_);
  writeHandlers_[pid] = std::move(handler);
}

// Reads and hit tests call this function with the lock held, so it should answer without calling
// back into this object.
void Accessibility::setFrontApplication(std::function<std::optional<int32_t>()> front) {
  std::lock_guard guard(lock_);
  front_ = std::move(front);
}

void Accessibility::setDelay(int32_t pid, Nanoseconds delay) {
  std::lock_guard guard(lock_);
  delays_[pid] = delay;
}

void Accessibility::setElementDelay(const AXElement& element, Nanoseconds delay) {
  std::lock_guard guard(lock_);
  elementDelays_[Key{element.pid, element.id}] = delay;
}

void Accessibility::hang(int32_t pid, bool hung) {
  std::lock_guard guard(lock_);
  if (hung) {
    hung_.insert(pid);
  } else {
    hung_.erase(pid);
  }
}

// The count runs from now over messages to any application. At 5 messages, a count of 2 runs the
// change at the end of the seventh, even if that one times out. A count of 0 waits for the next
// call to end and does not run the change here.
void Accessibility::whenRequests(int count, std::function<void()> change) {
  std::lock_guard guard(lock_);
  pending_.push_back({.at = messages_ + count, .change = std::move(change)});
}

int Accessibility::reads() const {
  std::lock_guard guard(lock_);
  return reads_;
}

int Accessibility::messages() const {
  std::lock_guard guard(lock_);
  return messages_;
}

// Counted by the element addressed, so a system-wide call is not found under the application that
// answered it.
int Accessibility::messages(const AXElement& element) const {
  std::lock_guard guard(lock_);
  const auto found = messagesTo_.find(Key{element.pid, element.id});
  return found == messagesTo_.end() ? 0 : found->second;
}

int Accessibility::requests(const AXElement& element, const std::string& attribute) const {
  std::lock_guard guard(lock_);
  auto found = requests_.find({Key{element.pid, element.id}, attribute});
  return found == requests_.end() ? 0 : found->second;
}

int Accessibility::writes(const AXElement& element, const std::string& attribute) const {
  std::lock_guard guard(lock_);
  auto found = writes_.find({Key{element.pid, element.id}, attribute});
  return found == writes_.end() ? 0 : found->second;
}

// The last value a caller's write got accepted with; values put in place by `setAttribute` do not
// show up here.
std::optional<AXValue> Accessibility::written(const AXElement& element,
                                              const std::string& attribute) const {
  std::lock_guard guard(lock_);
  auto found = written_.find({Key{element.pid, element.id}, attribute});
  if (found == written_.end()) return std::nullopt;
  return found->second;
}

int Accessibility::secureValueRequests() const {
  std::lock_guard guard(lock_);
  return secureValueRequests_;
}

double Accessibility::messagingTimeout(const AXElement& element) const {
  std::lock_guard guard(lock_);
  return timeoutLocked(element);
}

bool Accessibility::isPublishing(int32_t pid) const {
  std::lock_guard guard(lock_);
  return shownLocked(pid);
}

// Nobody else knows this room and the condition is never true, so only the deadline ends the wait.
// The lock held here is the room's own, not the one that guards the elements.
void Accessibility::pass(Nanoseconds duration) {
  auto room = std::make_shared<WaitRoom>();
  std::unique_lock held(room->lock);
  clock_.waitUntil(room, held, clock_.uptime() + duration, [] { return false; });
}

}  // namespace tavilune::platform::sim
