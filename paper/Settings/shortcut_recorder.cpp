/*
 * Draws the shortcut box in one of three faces, listening, holding a chord or empty, and catches
 * the keys while it listens. body() picks the face; the listening one hosts a KeyCatcher, whose
 * RecorderCatcherView takes the keyboard in a later turn and puts each key to Chord::recorded for
 * a verdict. A chord or a cancel leaves through report(), while the loss of the window or of the
 * keyboard leads to passiveEnd(), which cancels. Both set hasLeft_, and that flag keeps a passive
 * end from cancelling a recording that is already over.
 */
#include "paper/Settings/shortcut_recorder.h"

#include "base/overloaded.h"
#include "paper/Controls/buttons.h"
#include "paper/Controls/key_cap.h"
#include "paper/Model/recorder_key.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/system_colors.h"
#include "ui/control.h"

namespace tavilune::paper {

// Clears the shared flag before anything else, so a callback still waiting finds it false or gone
// and leaves this object alone. No cancel is sent from here; the owner has to dismantle the view
// first, as Catcher does.
RecorderCatcherView::~RecorderCatcherView() {
  *alive_ = false;
  stopObserving();
}

// Called on paths that may have no observer running, so cancelling twice or before the first
// window has to stay harmless.
void RecorderCatcherView::stopObserving() { observer_.cancel(); }

void RecorderCatcherView::passiveEnd() {
  stopObserving();
  if (hasLeft_) return;
  // Set before the callback, because onCancel may take the view out of its window, and that comes
  // back here through movedToWindow().
  hasLeft_ = true;
  onCancel();
}

// The end a key brings about. The flag is set and the observer stopped before the callback runs,
// so when the callback removes the listening face no cancel follows the chord.
void RecorderCatcherView::report(std::function<void()> end) {
  hasLeft_ = true;
  stopObserving();
  end();
}

void RecorderCatcherView::movedToWindow() {
  // Runs on entering and on leaving a window, so the observer of the former window goes first.
  stopObserving();
  platform::Window* w = window();
  if (!w) {
    passiveEnd();
    return;
  }
  // Both callbacks can come after the view is gone. They hold this flag weakly and test it before
  // they touch any member.
  std::weak_ptr<bool> alive = alive_;
  observer_ = signals.observeEnd(*w, [this, alive] {
    if (alive.lock() && *alive.lock()) passiveEnd();
  });
  // By the next turn the view may be destroyed, in another window or finished, so all of that is
  // checked before it asks for the keyboard. The flag comes first, since the other tests read
  // members.
  signals.nextTurn([this, alive, w] {
    const auto still = alive.lock();
    if (!still || !*still || window() != w || hasLeft_) return;
    // A window that gets no keys would leave the hot keys released and every
    // key let through for nothing: such a recording ends at once.
    if (!signals.takesKeys(*w) || !w->makeFirstResponder(this)) passiveEnd();
  });
}

// Answers true even for a key the verdict ignores, so no key pressed while recording travels on to
// other views.
bool RecorderCatcherView::keyDown(const platform::KeyPress& key) {
  handle(key);
  return true;
}

// A key equivalent can be offered to a view without the focus. It is taken only when this view is
// the first responder; otherwise shortcuts meant for others would be recorded here.
bool RecorderCatcherView::performKeyEquivalent(const platform::KeyPress& key) {
  if (!window() || window()->firstResponder() != this) return false;
  handle(key);
  return true;
}

void RecorderCatcherView::handle(const platform::KeyPress& key) {
  using P = platform::KeyPress;
  // Copies the four modifiers a chord can hold; any other flag of the key press is dropped.
  Chord::Modifiers modifiers{};
  if (key.modifiers & P::control) modifiers = modifiers | Chord::Modifiers::control;
  if (key.modifiers & P::option) modifiers = modifiers | Chord::Modifiers::option;
  if (key.modifiers & P::shift) modifiers = modifiers | Chord::Modifiers::shift;
  if (key.modifiers & P::command) modifiers = modifiers | Chord::Modifiers::command;
  std::optional<std::string> characters;
  // A key without characters is passed on as none, not as an empty string.
  if (!key.characters.empty()) characters = std::string(key.characters);
  const RecorderKey verdict = Chord::recorded(key.keyCode, modifiers, characters);
  // Acts on the verdict. A chord or a cancel ends the recording; a beep or an ignored key leaves
  // it running for the next key.
  std::visit(base::overloaded{
                 // Giving up the keyboard ends the recording, as a cancel.
                 [this](const RecorderKey::MoveFocus&) {
                   if (window()) window()->makeFirstResponder(nullptr);
                 },
                 [this](const Chord& chord) { report([this, chord] { onChord(chord); }); },
                 [this](const RecorderKey::Cancel&) { report([this] { onCancel(); }); },
                 [this](const RecorderKey::Beep&) { signals.beep(); },
                 [](const RecorderKey::Ignore&) {},
             },
             verdict.meaning);
}

namespace {

constexpr double kRadius = 6;

// The bridge: makes the catcher, keeps its callbacks current, and lets it
// take its passive end when the listening face goes away.
struct Catcher {
  std::shared_ptr<RecorderCatcherView> view = std::make_shared<RecorderCatcherView>();
  ~Catcher() { view->dismantle(); }
};

// A light description made anew with each listening face. The Catcher from make() holds the view,
// and update() brings it the latest callbacks and signals.
class KeyCatcher final : public ui::HostedView {
 public:
  KeyCatcher(std::function<void(const Chord&)> onChord, std::function<void()> onCancel)
      : onChord_(std::move(onChord)), onCancel_(std::move(onCancel)) {}
  // Names the type make() creates and the casts below rely on, so the three have to change
  // together.
  std::type_index type() const override { return typeid(Catcher); }
  std::shared_ptr<void> make() const override { return std::make_shared<Catcher>(); }
  void update(void* instance, const ui::Environment& env) const override {
    RecorderCatcherView& view = *static_cast<Catcher*>(instance)->view;
    view.onChord = onChord_;
    view.onCancel = onCancel_;
    view.signals = env.get<RecorderSignalsKey>();
  }
  void draw(void*, ui::Canvas&, const ui::Rect&, const ui::Environment&) const override {}
  platform::View* platformView(void* instance) const override { return static_cast<Catcher*>(instance)->view.get(); }

 private:
  std::function<void(const Chord&)> onChord_;
  std::function<void()> onCancel_;
};

ui::Node boxText(const std::string& text, const Paper& paper) {
  return ui::Text(ui::TextRun(text, 12, ui::FontWeight::Regular, false, 0, paper.softInk()), 1)
      .frame(ShortcutRecorder::width, ShortcutRecorder::height);
}

ui::Node listening(const ShortcutRecorder& r, const ui::Environment& env) {
  const Paper paper = paperOf(env);
  const SystemColors colors = systemColorsOf(env);
  const ui::Shape box = ui::Shape::roundedRectangle(kRadius);
  // The ring's path lies 1.5 points outside the box, so its 3 points run from the box's edge
  // outwards. The radius of 7.5 is kRadius plus that 1.5.
  ui::StrokeStyle ring = ui::StrokeStyle::ofWidth(3);
  ui::AccessibilityInfo spoken;
  spoken.element = ui::AccessibilityChildren::Ignore;
  spoken.label = r.title + ", recording a shortcut";
  spoken.hint = "Press the keys together. Escape leaves it as it was.";
  // Copied out of the recorder, since the key comes long after this reference has ended.
  auto cancel = r.cancel;
  auto record = r.record;
  return ui::ZStack({ui::HostedNode(std::make_shared<const KeyCatcher>(
                         [record](const Chord& c) { record(c); }, [cancel] { cancel(); })),
                     ui::Fill(box, paper.fieldFace()),
                     ui::StrokeBorder(box, colors.accent, ui::StrokeStyle::ofWidth(0.5)),
                     ui::Stroke(ui::Shape::roundedRectangle(7.5).inset(-1.5), paper.focusRing(colors.keyboardFocus),
                                ring),
                     boxText("Type the keys…", paper)})
      .frame(ShortcutRecorder::width, ShortcutRecorder::height)
      .accessibility(spoken);
}

// Needs r.chord to be set; body() tests that before it calls this.
ui::Node withChord(const ShortcutRecorder& r) {
  const std::string shown = r.chord->display();
  ui::AccessibilityInfo keySpoken = ui::controlAccessibility(ui::ControlRole::Button, r.title + ", shortcut",
                                                             Chord::spoken(shown));
  keySpoken.hint = "Records another shortcut";
  const HollowKey cap{shown, ShortcutRecorder::height, 34, 12, 0.06, true, true};
  ui::Node key = ui::Button(r.begin, [cap](const ui::ControlState&) { return ui::view(cap); },
                            ui::Shape::roundedRectangle(kRadius), ui::Shape::roundedRectangle(kRadius))
                     .accessibility(keySpoken);
  ui::AccessibilityInfo clearSpoken =
      ui::controlAccessibility(ui::ControlRole::Button, "Clear the shortcut for " + r.title);
  ui::Node clear = PaperIconButton(GlyphView{Glyph::xmark, 8, 2, ui::LineCap::Round, ui::LineJoin::Round},
                                   PaperIconButtonStyle{true, 18, 18}, r.clear)
                       .accessibility(clearSpoken);
  return ui::HStack({key, clear}, 6).frame(ShortcutRecorder::width, ShortcutRecorder::height);
}

ui::Node empty(const ShortcutRecorder& r, const ui::Environment& env) {
  const Paper paper = paperOf(env);
  const ui::Shape box = ui::Shape::roundedRectangle(kRadius);
  ui::AccessibilityInfo spoken = ui::controlAccessibility(ui::ControlRole::Button, r.title + ", shortcut", "None");
  spoken.hint = "Records a shortcut";
  return ui::Button(r.begin,
                    [paper](const ui::ControlState&) {
                      // The path is inset by 0.5, half the line's width, so the dashes stay within
                      // the box.
                      ui::StrokeStyle dashed = ui::StrokeStyle::ofWidth(1);
                      dashed.dash = {3.2, 2.6};
                      return ui::ZStack({ui::Stroke(ui::Shape::roundedRectangle(kRadius).inset(0.5), paper.boxRule(),
                                                    dashed),
                                         boxText("Record Shortcut", paper)});
                    },
                    box, box)
      .frame(ShortcutRecorder::width, ShortcutRecorder::height)
      .accessibility(spoken);
}

}  // namespace

// Recording is tested first, so a box that already has a chord still shows the listening face
// while a new one is recorded.
ui::Node ShortcutRecorder::body(const ui::Environment& env) const {
  if (isRecording) return listening(*this, env);
  if (chord) return withChord(*this);
  return empty(*this, env);
}

}  // namespace tavilune::paper
