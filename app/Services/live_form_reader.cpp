// The walk hops to the read queue and back; the reader's own state (ids,
// the held window, what was asked) is touched on the main thread only.
// A failed read never becomes a write: a switch whose value could not be
// read is not set, so putting back never turns off another tool's setting.
#include "app/Services/live_form_reader.h"

#include <algorithm>

#include "app/Services/destination_field_probe.h"
#include "app/Services/form_walk.h"
#include "base/main_thread.h"

namespace tavilune::app {

using platform::AXElement;
using platform::AXError;
using platform::AXResult;
using platform::AXValue;
using Probe = DestinationFieldProbe;

namespace {

// Pairs the attribute written on the application element with the way reported to the caller, who
// can hand that way back as beyond to move on to the next one.
struct Switch {
  kit::FormAsk way;
  const char* attribute;
};
// Order is part of the contract: askForFields starts at index 1 when the caller is already past
// manual, so a new or moved row needs that start index changed as well.
constexpr Switch switches[] = {
    {kit::FormAsk::manual, "AXManualAccessibility"},
    {kit::FormAsk::enhanced, "AXEnhancedUserInterface"},
};

}  // namespace

LiveFormReader::LiveFormReader(Needs needs)
    : accessibility_(needs.accessibility),
      workspace_(needs.workspace),
      clock_(needs.clock),
      executor_(needs.executor),
      keyBudget_(needs.keyBudget) {}

// Wraps the shared accessibility for one main-thread request. The wait is a callback rather than a
// number, so the key budget is consulted when a message needs its limit, not when the request
// begins.
BoundedAccessibility LiveFormReader::onMain(bool stopAfterTimeOut) {
  return BoundedAccessibility(
      accessibility_,
      [this] {
        // The budget may lower the 100 ms it is given. An uncapped 100 becomes 0.1 s, a budget of
        // 40 becomes 0.04 s, and messagingTimeout stays the ceiling in either case.
        const int64_t ms = keyBudget_.cappedWaitMs(mainThreadWaitMs);
        return std::min(messagingTimeout, static_cast<double>(ms) / 1000.0);
      },
      stopAfterTimeOut);
}

// The process check alone is not enough: with nothing held processID_ is 0, and a window carrying
// process 0 would match. The application must be present too, which lets callers dereference
// application_ afterwards.
bool LiveFormReader::holds(const kit::FormWindow& window) const {
  return window.processID == processID_ && application_.has_value();
}

// An id means something only for the hold that handed it out. forget clears the table and restarts
// the numbering, so "f1" may later name a different element.
std::optional<AXElement> LiveFormReader::elementOf(const std::string& fieldID) const {
  return elements_.element(fieldID);
}

// Gives an element one id for as long as the window is held. An element met again in a second walk
// or a point lookup keeps, say, "f3"; a new one raises serial_ and takes the next number. It
// changes the table and the counter, so it belongs on the main thread.
std::string LiveFormReader::name(const AXElement& element) {
  if (const std::string* id = elements_.idOf(element)) return *id;
  std::string id = "f" + std::to_string(++serial_);
  elements_.add(id, element);
  return id;
}

std::optional<kit::FormWindow> LiveFormReader::frontWindow() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const auto front = workspace_.frontmostApplication();
  if (!front || front->terminated) return std::nullopt;
  // The program's own windows are not offered as a form to fill, so nothing is held anew when it
  // is in front itself.
  if (front->bundleID == workspace_.ownBundleID()) return std::nullopt;
  const AXElement application = accessibility_.application(front->pid);
  // Gives the application element the full time-out; the shorter main-thread wait comes from
  // onMain.
  accessibility_.setMessagingTimeout(application, messagingTimeout);
  BoundedAccessibility ax = onMain();
  const std::optional<FrontFound> found = findFront(ax, application);
  // Returning before hold leaves the previously held window, its ids and its switches as they
  // were. Only a successful read replaces them.
  if (!found) return std::nullopt;
  return hold(*front, application, *found);
}

// Shared by the main-thread and awaited front reads. It is static and works only on its arguments,
// so it can run on the read queue without touching the reader's state.
std::optional<LiveFormReader::FrontFound> LiveFormReader::findFront(BoundedAccessibility& ax,
                                                                    const AXElement& application) {
  auto window = Probe::element(ax, application, "AXFocusedWindow");
  // The main window is a fallback for an application that names no focused one. After a time-out
  // it is not tried, since the application has just shown that it is not answering.
  if (!window && !ax.metTimeOut()) window = Probe::element(ax, application, "AXMainWindow");
  if (!window) return std::nullopt;
  const auto frame = Probe::frame(ax, *window);
  // A window without a readable frame, or with an empty one, counts as no window at all.
  if (!frame || frame->isEmpty()) return std::nullopt;
  return FrontFound{.window = *window, .frame = *frame};
}

kit::FormWindow LiveFormReader::hold(const platform::RunningApplication& front, const AXElement& application,
                                     const FrontFound& found) {
  // Must come before the new application is stored: forget puts changed switches back through
  // application_, which at this point still refers to the old application. Assigned first, the old
  // settings would be written to the new one.
  forget();
  application_ = application;
  window_ = found.window;
  processID_ = front.pid;
  // The display name falls back from the application's name to its bundle identifier and then to a
  // fixed phrase, so it is present even for a process that reports neither.
  return kit::FormWindow{
      .appName = front.name.value_or(front.bundleID.value_or("This app")),
      .bundleID = front.bundleID.value_or(""),
      .appVersion = front.version,
      .processID = front.pid,
      .frame = found.frame,
  };
}

// Does the work of frontWindow with the slow messages moved to the read queue. Since the main
// thread runs on meanwhile, the result is held only if nothing newer happened and the same process
// is still in front.
platform::Task<std::optional<kit::FormWindow>> LiveFormReader::awaitFrontWindow() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const auto front = workspace_.frontmostApplication();
  if (!front || front->terminated) co_return std::nullopt;
  if (front->bundleID == workspace_.ownBundleID()) co_return std::nullopt;
  const AXElement application = accessibility_.application(front->pid);
  accessibility_.setMessagingTimeout(application, messagingTimeout);
  // A later front read, or any hold, forget or walk meanwhile, is newer than
  // this read: it keeps its place.
  const uint64_t read = ++fronts_;
  // Only reads the walk counter, without raising it, so a walk in progress is not cancelled by
  // this read. fields and forget raise it, and hold does so through forget, which is how one
  // comparison later notices any of them.
  const uint64_t walk = walks_->load();
  platform::Executor& executor = executor_;
  platform::Accessibility& accessibility = accessibility_;
  co_await platform::hopTo(executor.serialQueue(std::string(readQueue)));
  // With true, a time-out on the focused window ends the read, as findFront then skips the main
  // window.
  BoundedAccessibility patient(accessibility, [] { return messagingTimeout; }, true);
  const std::optional<FrontFound> found = findFront(patient, application);
  co_await platform::hopTo(executor.main());
  // If fronts_ was raised to 5 here and a second call made it 6, the first call finds 6 instead of
  // 5 and gives up without disturbing what is held.
  if (!found || fronts_ != read || walks_->load() != walk) co_return std::nullopt;
  // Another application may have come to the front meanwhile.
  const auto now = workspace_.frontmostApplication();
  if (!now || now->terminated || now->pid != front->pid) co_return std::nullopt;
  co_return hold(*front, application, *found);
}

// Walks the held window on the read queue, then names the results on the main thread. Ids from
// earlier walks of the same window stay valid, because the table is added to and not cleared.
platform::Task<std::optional<std::vector<kit::FormField>>> LiveFormReader::fields(
    kit::FormWindow window) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (window.processID != processID_ || !window_) co_return std::nullopt;
  // Raising the counter supersedes any walk still running: if that one took number 1 and this one
  // takes 2, its superseded check sees 2 and it ends with no answer.
  const uint64_t walk = ++*walks_;
  // Copied before the hop, because forget may reset window_ on the main thread while the queue is
  // still walking.
  const AXElement element = *window_;
  const std::shared_ptr<std::atomic<uint64_t>> walks = walks_;
  platform::Accessibility& accessibility = accessibility_;
  const platform::Clock& clock = clock_;

  co_await platform::hopTo(executor_.serialQueue(std::string(readQueue)));
  // Off the main thread every message may wait the application's full time-out.
  BoundedAccessibility patient(accessibility, [] { return messagingTimeout; }, false);
  // The counter is atomic since it is raised on the main thread and polled from the queue. This
  // check lets an outdated walk end early rather than use up its limits.
  const std::function<bool()> superseded = [&walks, walk] { return walks->load() != walk; };
  // The walk does not stop for one slow element, as the wrapper was made with false. What bounds
  // it are the limits on elements, depth and seconds passed here.
  std::optional<FormWalk> walked =
      FormWalk::of(patient, clock, element,
                   {.elements = maxElements, .depth = maxDepth, .seconds = walkSeconds}, superseded);
  co_await platform::hopTo(executor_.main());

  // Asked again on the main thread, since the window may have been forgotten or a newer walk begun
  // after the last check on the queue. Without it, elements of an old window would be named into
  // the new table.
  if (walks->load() != walk || !walked) co_return std::nullopt;
  // Recorded before the empty check, so lastRead also tells how much was visited by a walk that
  // found no field. A superseded walk leaves the earlier figures alone.
  lastRead_ = {.elements = walked->elements, .milliseconds = walked->milliseconds};
  // No fields is reported as no answer, so a caller that gets a list can count on at least one
  // entry.
  if (walked->found.empty()) co_return std::nullopt;
  std::vector<kit::FormField> fields;
  fields.reserve(walked->found.size());
  elements_.reserve(walked->found.size());
  for (FormWalk::Found& found : walked->found) {
    // Id and page flag are filled in before the field is moved into the result; found.field must
    // not be relied on after that.
    found.field.id = name(found.element);
    found.field.isInPage = walked->isInPage(found);
    fields.push_back(std::move(found.field));
  }
  co_return fields;
}

// Finds the field under a point by hit testing and climbing. The hit is often a piece inside the
// field, such as its text, so the ancestors are tried as well until one qualifies.
std::optional<kit::FormField> LiveFormReader::field(ui::Point point,
                                                    const kit::FormWindow& window) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!holds(window)) return std::nullopt;
  BoundedAccessibility ax = onMain();
  const platform::AXHit hit = ax.elementAtPosition(
      *application_, {static_cast<float>(point.x), static_cast<float>(point.y)});
  const auto* element = std::get_if<AXElement>(&hit);
  if (!element) return std::nullopt;
  AXElement at = *element;
  for (int level = 0; level < hitLevels; ++level) {
    const auto role = Probe::string(ax, at, "AXRole");
    // The role may be absent here and is dereferenced just below, so mayBeField has to refuse an
    // absent role.
    if (Probe::mayBeField(role)) {
      const Probe::FieldAttributes attributes = Probe::fieldAttributes(ax, at);
      const auto nature = Probe::nature(ax, at, *role, attributes);
      const auto frame = Probe::frameOf(attributes.position, attributes.size).frame;
      // A candidate lacking a nature or a frame does not end the search; the climb goes on to its
      // parent.
      if (nature && frame) {
        auto fingerprint = Probe::fingerprint(ax, *role, attributes, {});
        // Named only once accepted, so the elements passed over on the way up take no number and
        // enter no table.
        return kit::FormField{.id = name(at),
                              .frame = *frame,
                              .nature = *nature,
                              .fingerprint = std::move(fingerprint),
                              .multiline = role == "AXTextArea",
                              .isInPage = true};
      }
    }
    // With hitLevels at 4, levels 0 to 3 are examined. Leaving here on level 3 saves a message for
    // a parent that would not be looked at.
    if (level + 1 == hitLevels) break;
    const auto parent = Probe::element(ax, at, "AXParent");
    if (!parent) return std::nullopt;
    at = *parent;
  }
  return std::nullopt;
}

// Turns on at most one switch per call and returns which. A caller that still sees no fields
// passes that answer back: none starts at the first row, manual at the second, and enhanced has
// nothing after it.
kit::FormAsk LiveFormReader::askForFields(const kit::FormWindow& window, kit::FormAsk beyond) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!holds(window)) return kit::FormAsk::none;
  std::size_t from = 0;
  if (beyond == kit::FormAsk::manual) from = 1;
  if (beyond == kit::FormAsk::enhanced) return kit::FormAsk::none;
  BoundedAccessibility ax = onMain();
  for (std::size_t i = from; i < std::size(switches); ++i) {
    const Switch& way = switches[i];
    const AXResult held = ax.copyAttribute(*application_, way.attribute);
    const auto flag = platform::axValueAs<bool>(held);
    // Already on, by someone else or by an earlier call. It is skipped without a record, so
    // putting back will not turn it off.
    if (flag && *flag) continue;
    // Only a false, an unsupported attribute or an empty one is known to be off.
    const bool off = flag || held == AXResult(AXError::unsupported) ||
                     held == AXResult(AXError::noValue);
    if (!off) continue;
    // The setter returns an error or nothing, so the negation means success. A refused switch is
    // not recorded and the loop tries the next one.
    if (!ax.setAttributeValue(*application_, way.attribute, AXValue(true))) {
      changed_.push_back({.name = way.attribute, .was = false});
      return way.way;
    }
  }
  return kit::FormAsk::none;
}

// Restores each recorded switch on the application still held, so it has to run before
// application_ is reset or replaced.
void LiveFormReader::putBackWhatWasAsked() {
  if (application_) {
    // Each switch goes back even when another did not answer: leaving one on
    // would change how the application behaves for everyone.
    BoundedAccessibility ax = onMain(false);
    // Undone in reverse, the last switch set going back first.
    for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) {
      ax.setAttributeValue(*application_, it->name, AXValue(it->was));
    }
  }
  // The list is emptied whatever the application answered, so each entry is written back once and
  // a second call does nothing.
  changed_.clear();
}

std::optional<ui::Rect> LiveFormReader::frame(const kit::FormWindow& window) {
  if (window.processID != processID_ || !window_) return std::nullopt;
  BoundedAccessibility ax = onMain();
  return Probe::frame(ax, *window_);
}

// Three processes must agree: the one in front, the caller's window and the one held. It sends no
// accessibility message, so callers use it as a cheap first test, and a true result means
// application_ and window_ may be dereferenced.
bool LiveFormReader::holdsTheFront(const kit::FormWindow& window) const {
  const auto front = workspace_.frontmostApplication();
  if (!front || front->pid != window.processID || front->pid != processID_) return false;
  return application_ && window_;
}

bool LiveFormReader::showsInFront(BoundedAccessibility& ax, const AXElement& application,
                                  const AXElement& window) {
  // One that does not answer in time is not known to be in front.
  return frontIs(ax, application, window).value_or(false);
}

// Three outcomes: true when the focused window is this one or the attribute is unsupported, absent
// when the error tells nothing, and false for a different window or any other error.
std::optional<bool> LiveFormReader::frontIs(BoundedAccessibility& ax, const AXElement& application,
                                            const AXElement& window) {
  const AXResult focused = ax.copyAttribute(application, "AXFocusedWindow");
  if (const auto element = platform::axValueAs<AXElement>(focused)) return *element == window;
  // An application that has no such attribute keeps its window in front.
  if (focused == AXResult(AXError::unsupported)) return true;
  if (const auto* error = std::get_if<AXError>(&focused); error && Probe::tellsNothing(*error)) {
    return std::nullopt;
  }
  return false;
}

// The frame is asked first and both questions share one wrapper. With no application given,
// inFront stays a definite false rather than unknown.
kit::WindowLook LiveFormReader::windowLookOf(BoundedAccessibility& ax, const AXElement& window,
                                             std::optional<AXElement> application) {
  kit::WindowLook look{.frame = Probe::frameLook(ax, window), .inFront = false};
  if (application) look.inFront = frontIs(ax, *application, window);
  return look;
}

kit::WindowLook LiveFormReader::lookAtWindow(const kit::FormWindow& window) {
  if (window.processID != processID_ || !window_) return {.frame = kit::FrameLook::notThere(), .inFront = false};
  BoundedAccessibility ax = onMain();
  // The application is passed only when its process is in front; otherwise the answer is already
  // known to be no and the focus question is not sent.
  return windowLookOf(ax, *window_, holdsTheFront(window) ? application_ : std::nullopt);
}

platform::Task<kit::WindowLook> LiveFormReader::awaitLookAtWindow(kit::FormWindow window) {
  const bool held = window.processID == processID_ && window_.has_value();
  const std::optional<AXElement> application = holdsTheFront(window) ? application_ : std::nullopt;
  platform::Task<kit::WindowLook> asking = offMain<kit::WindowLook>(
      kit::WindowLook{.frame = kit::FrameLook::notThere(), .inFront = false},
      held ? window_ : std::nullopt, [application](BoundedAccessibility& ax, const AXElement& e) {
        return windowLookOf(ax, e, application);
      });
  co_return co_await std::move(asking);
}

// The answer has one look per id, in the order asked. For "f1" and an unknown "f9" it holds two
// looks, the second being notThere.
platform::Task<std::vector<kit::FrameLook>> LiveFormReader::awaitLookAtFields(std::vector<std::string> fieldIDs) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::vector<std::optional<AXElement>> elements;
  elements.reserve(fieldIDs.size());
  // Ids are resolved before the hop, since the table belongs to the main thread. The queue then
  // works on these copies even if the window is forgotten meanwhile.
  for (const std::string& id : fieldIDs) elements.push_back(elementOf(id));
  platform::Executor& executor = executor_;
  platform::Accessibility& accessibility = accessibility_;
  co_await platform::hopTo(executor.serialQueue(std::string(readQueue)));
  // After one field's time-out the others are not asked: not known either.
  BoundedAccessibility patient(accessibility, [] { return messagingTimeout; }, true);
  std::vector<kit::FrameLook> looks;
  looks.reserve(elements.size());
  for (const std::optional<AXElement>& element : elements) {
    looks.push_back(element ? Probe::frameLook(patient, *element) : kit::FrameLook::notThere());
  }
  co_await platform::hopTo(executor.main());
  co_return looks;
}

bool LiveFormReader::isInFront(const kit::FormWindow& window) {
  if (!holdsTheFront(window)) return false;
  BoundedAccessibility ax = onMain();
  return showsInFront(ax, *application_, *window_);
}

std::optional<ui::Rect> LiveFormReader::frame(const std::string& fieldID) {
  const auto element = elementOf(fieldID);
  if (!element) return std::nullopt;
  BoundedAccessibility ax = onMain();
  return Probe::frame(ax, *element);
}

std::optional<std::string> LiveFormReader::value(const std::string& fieldID) {
  const auto element = elementOf(fieldID);
  if (!element) return std::nullopt;
  BoundedAccessibility ax = onMain();
  return Probe::value(ax, *element);
}

bool LiveFormReader::focus(const std::string& fieldID) {
  const auto element = elementOf(fieldID);
  if (!element) return false;
  BoundedAccessibility ax = onMain();
  // True means the application accepted the request, not that the focus has moved; hasFocus
  // answers that.
  return !ax.setAttributeValue(*element, "AXFocused", AXValue(true));
}

// Asks the element first and the application second. An element that denies focus or does not
// answer may still be the one its application names as focused.
bool LiveFormReader::focusedIs(BoundedAccessibility& ax, const std::optional<AXElement>& application,
                               const AXElement& element) {
  const auto focused = platform::axValueAs<bool>(ax.copyAttribute(element, "AXFocused"));
  if (focused && *focused) return true;
  if (!application) return false;
  const auto holder = Probe::element(ax, *application, "AXFocusedUIElement");
  return holder && *holder == element;
}

bool LiveFormReader::hasFocus(const std::string& fieldID) {
  const auto element = elementOf(fieldID);
  if (!element) return false;
  BoundedAccessibility ax = onMain();
  return focusedIs(ax, application_, *element);
}

bool LiveFormReader::selectAllOf(BoundedAccessibility& ax, const AXElement& element) {
  const auto text = Probe::value(ax, element);
  if (!text) return false;
  // The length counts UTF-16 units, not characters: a letter followed by an emoji outside the
  // basic plane gives 3, and a range of 2 would cut the emoji in half.
  const platform::AXRange all{.location = 0, .length = Probe::utf16Length(*text)};
  return !ax.setAttributeValue(element, "AXSelectedTextRange", AXValue(all));
}

bool LiveFormReader::selectAll(const std::string& fieldID) {
  const auto element = elementOf(fieldID);
  if (!element) return false;
  BoundedAccessibility ax = onMain();
  return selectAllOf(ax, *element);
}

namespace {

// What the keyboard check reads of one element, in one request.
struct KeyboardFacts {
  // An empty role is stored as absent, so isText is false for both.
  std::optional<std::string> role;
  // Keeps a failed read apart from an element that has no subrole, which isSecure depends on.
  Probe::Subrole subrole;
  std::optional<ui::Rect> frame;
  std::optional<platform::AXRange> range;

  static KeyboardFacts of(platform::Accessibility& ax, const AXElement& e) {
    const platform::AXResults answer =
        ax.copyAttributes(e, {"AXRole", "AXSubrole", "AXPosition", "AXSize", "AXSelectedTextRange"});
    // Brought to exactly five entries, in the order of the names requested, so the fixed indexes
    // below are in range. If the whole request fails, or the count is wrong, each entry carries an
    // error instead.
    std::vector<AXResult> read;
    if (const auto* results = std::get_if<std::vector<AXResult>>(&answer); results && results->size() == 5) {
      read = *results;
    } else {
      const auto* error = std::get_if<AXError>(&answer);
      read.assign(5, error ? *error : AXError::cannotComplete);
    }
    std::optional<std::string> role = platform::axValueAs<std::string>(read[0]);
    if (role && role->empty()) role.reset();
    return {.role = std::move(role),
            .subrole = Probe::subroleOf(read[1]),
            .frame = Probe::frameOf(read[2], read[3]).frame,
            .range = platform::axValueAs<platform::AXRange>(read[4])};
  }
  bool isText() const { return role && Probe::isTextRole(*role); }
  // A text element that will not say its subrole may be a password field.
  bool isSecure() const { return subrole.isSecure() || (isText() && subrole.failed()); }
};

}  // namespace

// Describes the field and whatever has keyboard focus across the system, which may be another
// element or another application. If no focused element can be read, focused stays absent and only
// the field's own facts are returned.
kit::FieldKeyboard LiveFormReader::keyboardOf(BoundedAccessibility& ax, const AXElement& element) {
  const KeyboardFacts own = KeyboardFacts::of(ax, element);
  kit::FieldKeyboard keyboard{.isPlainText = own.isText() && !own.subrole.failed() && !own.subrole.isSecure(),
                              .frame = own.frame,
                              .focused = std::nullopt};
  const AXElement system = ax.systemWide();
  ax.setMessagingTimeout(system, messagingTimeout);
  const auto focused = Probe::element(ax, system, "AXFocusedUIElement");
  if (!focused) return keyboard;
  // The field itself in focus was read just now.
  const KeyboardFacts facts = *focused == element ? own : KeyboardFacts::of(ax, *focused);
  bool selectsAll = false;
  // The value is fetched only when it can matter and may be read: a text element, not secure, with
  // a selection starting at 0. This keeps a password field's content from being requested.
  if (facts.isText() && !facts.isSecure() && facts.range && facts.range->location == 0) {
    // Its subrole was read with the rest and is not a password field's.
    const auto text = Probe::plainText(ax.copyAttribute(*focused, "AXValue"));
    // For "abc" a selection of length 3 from 0 covers everything, while length 2 does not. If the
    // text comes back empty, a zero-length selection matches as well.
    selectsAll = text && facts.range->length == Probe::utf16Length(*text);
  }
  keyboard.focused = kit::FieldKeyboard::Focused{.isSameElement = *focused == element,
                                                 .isText = facts.isText(),
                                                 .isSecure = facts.isSecure(),
                                                 .frame = facts.frame,
                                                 .selectsAll = selectsAll};
  return keyboard;
}

kit::FieldKeyboard LiveFormReader::keyboard(const std::string& fieldID) {
  const auto element = elementOf(fieldID);
  if (!element) return kit::FieldKeyboard::none();
  BoundedAccessibility ax = onMain();
  return keyboardOf(ax, *element);
}

// Writes an empty string only after the element proves to be plain text and its value settable. A
// failed settable check counts as no, so doubt leaves the content untouched.
bool LiveFormReader::emptied(BoundedAccessibility& ax, const AXElement& element) {
  if (!Probe::isPlainText(ax, element)) return false;
  const platform::AXSettable settable = ax.isAttributeSettable(element, "AXValue");
  const auto* yes = std::get_if<bool>(&settable);
  if (!yes || !*yes) return false;
  return !ax.setAttributeValue(element, "AXValue", AXValue(std::string()));
}

bool LiveFormReader::empty(const std::string& fieldID) {
  const auto element = elementOf(fieldID);
  if (!element) return false;
  BoundedAccessibility ax = onMain();
  return emptied(ax, *element);
}

// Common path of the awaited requests: start on the main thread, ask on the read queue, resume on
// the main thread. Sharing one serial queue means a request waits its turn behind a walk already
// running there.
template <class Answer, class Ask>
platform::Task<Answer> LiveFormReader::offMain(Answer none, std::optional<AXElement> element,
                                               Ask ask) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!element) co_return none;
  platform::Executor& executor = executor_;
  platform::Accessibility& accessibility = accessibility_;
  co_await platform::hopTo(executor.serialQueue(std::string(readQueue)));
  BoundedAccessibility patient(accessibility, [] { return messagingTimeout; }, true);
  // Runs off the main thread, so ask must not touch the reader's members. Callers pass static
  // functions or lambdas that captured copies.
  Answer answer = ask(patient, *element);
  co_await platform::hopTo(executor.main());
  co_return answer;
}

platform::Task<std::optional<ui::Rect>> LiveFormReader::awaitFrame(kit::FormWindow window) {
  const bool held = window.processID == processID_ && window_.has_value();
  platform::Task<std::optional<ui::Rect>> asking = offMain<std::optional<ui::Rect>>(
      std::nullopt, held ? window_ : std::nullopt,
      [](BoundedAccessibility& ax, const AXElement& e) { return Probe::frame(ax, e); });
  co_return co_await std::move(asking);
}

platform::Task<bool> LiveFormReader::awaitInFront(kit::FormWindow window) {
  // Also guards the next statement, which dereferences application_ for the capture.
  if (!holdsTheFront(window)) co_return false;
  platform::Task<bool> asking = offMain<bool>(
      false, window_, [application = *application_](BoundedAccessibility& ax, const AXElement& e) {
        return showsInFront(ax, application, e);
      });
  co_return co_await std::move(asking);
}

platform::Task<std::optional<ui::Rect>> LiveFormReader::awaitFieldFrame(std::string fieldID) {
  platform::Task<std::optional<ui::Rect>> asking = offMain<std::optional<ui::Rect>>(
      std::nullopt, elementOf(fieldID),
      [](BoundedAccessibility& ax, const AXElement& e) { return Probe::frame(ax, e); });
  co_return co_await std::move(asking);
}

platform::Task<std::optional<std::string>> LiveFormReader::awaitValue(std::string fieldID) {
  platform::Task<std::optional<std::string>> asking = offMain<std::optional<std::string>>(
      std::nullopt, elementOf(fieldID),
      [](BoundedAccessibility& ax, const AXElement& e) { return Probe::value(ax, e); });
  co_return co_await std::move(asking);
}

platform::Task<bool> LiveFormReader::awaitFocus(std::string fieldID) {
  platform::Task<bool> asking =
      offMain<bool>(false, elementOf(fieldID), [](BoundedAccessibility& ax, const AXElement& e) {
        return !ax.setAttributeValue(e, "AXFocused", AXValue(true));
      });
  co_return co_await std::move(asking);
}

platform::Task<bool> LiveFormReader::awaitHasFocus(std::string fieldID) {
  platform::Task<bool> asking =
      offMain<bool>(false, elementOf(fieldID),
                    [application = application_](BoundedAccessibility& ax, const AXElement& e) {
                      return focusedIs(ax, application, e);
                    });
  co_return co_await std::move(asking);
}

platform::Task<bool> LiveFormReader::awaitSelectAll(std::string fieldID) {
  platform::Task<bool> asking =
      offMain<bool>(false, elementOf(fieldID), &LiveFormReader::selectAllOf);
  co_return co_await std::move(asking);
}

platform::Task<kit::FieldKeyboard> LiveFormReader::awaitKeyboard(std::string fieldID) {
  platform::Task<kit::FieldKeyboard> asking = offMain<kit::FieldKeyboard>(
      kit::FieldKeyboard::none(), elementOf(fieldID), &LiveFormReader::keyboardOf);
  co_return co_await std::move(asking);
}

platform::Task<bool> LiveFormReader::awaitEmpty(std::string fieldID) {
  platform::Task<bool> asking = offMain<bool>(false, elementOf(fieldID), &LiveFormReader::emptied);
  co_return co_await std::move(asking);
}

// Drops everything tied to the held window. Ids handed out before stop resolving, and a walk or
// awaited front read still under way will discard its result.
void LiveFormReader::forget() {
  // Has to be first, as it reaches the application through application_, which is reset below.
  putBackWhatWasAsked();
  supersedeWalks();
  elements_.clear();
  application_.reset();
  window_.reset();
  processID_ = 0;
  serial_ = 0;
}

}  // namespace tavilune::app
