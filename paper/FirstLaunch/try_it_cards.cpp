// The try-it step's two cards: the copy card with the sample lines, which
// takes Up, Down and ⌘C while it has the keyboard, and the form card with
// the Name and Email fields, each edit sent whole.
#include <algorithm>
#include <memory>

#include "paper/Controls/form.h"
#include "paper/Controls/text_line.h"
#include "paper/FirstLaunch/mini_shadow.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/FirstLaunch/try_it_step.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/system_colors.h"
#include "platform/view.h"
#include "ui/control.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;
using Focus = TryItStep::Focus;
namespace I = FirstLaunchIntents;

// Key codes as macOS numbers them. They stand for a key's position on the keyboard, which is why
// ⌘C is also matched by its letter below.
constexpr uint16_t kUpArrow = 126;
constexpr uint16_t kDownArrow = 125;
constexpr uint16_t kCKey = 8;

// The copy card's keyboard: it takes the keyboard while the card has the
// focus and answers Up, Down and ⌘C.
class LinesKeyView final : public platform::View {
 public:
  // Given true for Up and false for Down. keyDown takes the arrow even when this is empty.
  std::function<void(bool up)> onMove;
  std::function<void()> onCopy;

  bool acceptsFirstResponder() const override { return true; }
  // Chords with ⌘ are turned down first, so ⌘ with an arrow does not move the selection. True
  // marks the key as taken; other keys, Tab among them, return false and are left for others to
  // handle.
  bool keyDown(const platform::KeyPress& key) override {
    if (key.modifiers & platform::KeyPress::command) return false;
    if (key.keyCode == kUpArrow || key.keyCode == kDownArrow) {
      if (onMove) onMove(key.keyCode == kUpArrow);
      return true;
    }
    return false;
  }
  // Matches C by position or by letter, so a layout with C on another key still copies. The
  // first-responder test leaves ⌘C alone while a form field has the keyboard. Once past it the
  // chord counts as taken, even if onCopy finds no line selected.
  bool performKeyEquivalent(const platform::KeyPress& key) override {
    const bool copy = (key.modifiers & platform::KeyPress::command) &&
                      (key.keyCode == kCKey || key.characters == "c" || key.characters == "C");
    if (!copy || !window() || window()->firstResponder() != this) return false;
    if (onCopy) onCopy();
    return true;
  }
};

class LinesKeys final : public ui::HostedView {
 public:
  LinesKeys(bool focused, std::function<void(bool)> onMove, std::function<void()> onCopy)
      : focused_(focused), onMove_(std::move(onMove)), onCopy_(std::move(onCopy)) {}
  std::type_index type() const override { return typeid(LinesKeyView); }
  std::shared_ptr<void> make() const override { return std::make_shared<LinesKeyView>(); }
  // The callbacks hold the Local of the drawing that built them, so both are replaced at each
  // update; a stale onMove would count from an outdated selection.
  void update(void* instance, const ui::Environment&) const override {
    auto* view = static_cast<LinesKeyView*>(instance);
    view->onMove = onMove_;
    view->onCopy = onCopy_;
    // Asks for the keyboard only when the view does not have it yet. Without a window nothing is
    // asked, and it is left to a later update. A false focused_ does not give the keyboard up
    // here.
    if (focused_ && view->window() && view->window()->firstResponder() != view) view->window()->makeFirstResponder(view);
  }
  void draw(void*, ui::Canvas&, const ui::Rect&, const ui::Environment&) const override {}
  platform::View* platformView(void* instance) const override { return static_cast<LinesKeyView*>(instance); }

 private:
  bool focused_;
  std::function<void(bool)> onMove_;
  std::function<void()> onCopy_;
};

// The look that makes a card: ground, a hairline just outside it, two shadows.
ui::Node CardFace(ui::Node content, const Paper& paper) {
  // The radius 11 is repeated for the fill, the hairline and the shadows; change all of them
  // together or their corners no longer line up.
  const ui::Shape shape = ui::Shape::roundedRectangle(11);
  return CastShadows(content.background(ui::Fill(shape, pictureGround(paper)))
                         .overlay(OuterHairline(11, ui::RGBA::black(0.22))),
                     11, pictureGround(paper), {{ui::RGBA::black(0.1), 2.5, 0, 2}, {ui::RGBA(0, 10, 40, 0.28), 16, 0, 14}});
}

// An unlit row is clear. A lit one has the selection colour while the card has the focus, and a
// grey chosen by scheme when it does not, so the chosen line stays visible without looking active.
ui::RGBA highlightColor(bool highlighted, bool cardFocused, const Paper& paper) {
  if (!highlighted) return ui::RGBA::clear();
  if (cardFocused) return paper.textSelection();
  return paper.dark ? ui::RGBA(70, 70, 70, 1) : ui::RGBA(220, 220, 220, 1);
}

struct CopyRowFace {
  std::string text;
  bool highlighted = false;
  bool cardFocused = false;
  ui::Node body(const ui::Environment& env) const {
    const Paper paper = paperOf(env);
    return Spread(ui::Text(ui::TextRun(text, 13, FontWeight::Regular, false, 0, paper.ink()), 1).padding({0, 8, 0, 8}))
        .frame(std::nullopt, 24)
        .background(ui::Fill(ui::Shape::roundedRectangle(5), highlightColor(highlighted, cardFocused, paper)));
  }
  friend bool operator==(const CopyRowFace&, const CopyRowFace&) = default;
};

// Hidden from screen readers because field() hands the same title to the text line itself.
struct FieldLabel {
  std::string title;
  ui::Node body(const ui::Environment& env) const {
    return PlainText(title, 11, FontWeight::Regular, paperOf(env).softInk()).frame(std::nullopt, 14).accessibilityHidden();
  }
  friend bool operator==(const FieldLabel&, const FieldLabel&) = default;
};

// A drawn caret for still pictures, where no field really has the keyboard. It has no fields of
// its own, so any two are equal; its colour comes from the environment.
struct Caret {
  ui::Node body(const ui::Environment& env) const {
    return ui::Fill(ui::Shape::rectangle(), systemColorsOf(env).accent).frame(1.5, 16);
  }
  bool operator==(const Caret&) const { return true; }
};

// Builds a label above a framed text line. The frame looks focused when `still` asks for it or
// when Local names this field, but only `still` adds the drawn caret. The text is the caller's,
// and edits leave through `changed`, so nothing typed is kept in Local.
ui::Node field(std::string title, std::string text, std::function<void(const std::string&)> changed, Focus own,
               bool still, const TryItStep::Local& local, const TryItStep::SetLocal& setLocal) {
  // Copies Local and changes the focus alone, so a line selected in the copy card stays selected,
  // in its grey form, while the person is in the form.
  const auto focusHere = [local, setLocal, own] {
    TryItStep::Local next = local;
    next.focus = own;
    setLocal(next);
  };
  // The keyboard coming into the field by Tab shows on the page as a click does.
  ui::Node line = ControlledTextLine(std::move(text), title, TextLineActions{.changed = std::move(changed), .onFocus = focusHere});
  if (still) line = line.overlay(ui::view(Caret{}), ui::Alignment::leading());
  return ui::VStack({ui::view(FieldLabel{title}),
                     PaperFieldChrome(line.padding({0, -1, 0, -1}), still || local.focus == own, 26, 6.5, focusHere)},
                    2, ui::HAlign::Leading);
}

// A view of its own because the paper's colours are known only once body() is given an
// environment, which the functions building the cards do not have. Equality looks at the content's
// shared() and not at its parts.
struct CardGround {
  ui::Node content;
  ui::Node body(const ui::Environment& env) const { return CardFace(content, paperOf(env)); }
  bool operator==(const CardGround& o) const { return content.shared() == o.content.shared(); }
};

}  // namespace

// Selection and focus go to setLocal, while a copy goes to the model through `send`. The handlers
// work from the `local` passed in, so the card has to be built again after each change for the
// next key or click to start from the right place.
ui::Node TryItStep::copyCard(const FirstLaunchState& state, SendFirstLaunch send, const Local& local,
                             SetLocal setLocal, bool showsFocus) {
  const bool cardFocused = local.focus == Focus::lines;
  std::vector<ui::Node> column{ui::view(Fine{"Two lines to copy"}).padding({0, 8, 7, 8})};
  std::vector<std::pair<std::string, ui::Node>> rows;
  for (int i = 0; i < static_cast<int>(TryItState::lines.size()); ++i) {
    const std::string& text = TryItState::lines[static_cast<std::size_t>(i)];
    // Computed once so that the drawn highlight and the spoken "selected" trait cannot disagree.
    const bool lit = highlighted(i, local, showsFocus, state.tryIt.copied);
    ui::AccessibilityInfo info = ui::controlAccessibility(ui::ControlRole::Button, text);
    info.hint = "Select, then press Command-C to copy";
    if (lit) info.traits.push_back("selected");
    // A click selects the line and also moves the focus to the card; with that focus set, the next
    // update of LinesKeys takes the keyboard, and ⌘C works straight after the click.
    ui::Node row = ui::Button(
        [local, setLocal, i] {
          Local next = local;
          next.selectedLine = i;
          next.focus = Focus::lines;
          setLocal(next);
        },
        [face = CopyRowFace{text, lit, cardFocused}](const ui::ControlState&) { return ui::view(face); });
    rows.emplace_back(std::to_string(i), row.accessibility(info));
  }
  column.push_back(ui::ForEach(std::move(rows)));
  const ui::Node keys = ui::HostedNode(std::make_shared<const LinesKeys>(
      cardFocused,
      [local, setLocal](bool up) {
        Local next = local;
        next.selectedLine = moved(local.selectedLine, up);
        setLocal(next);
      },
      [send, selected = local.selectedLine] {
        // With no line selected nothing is sent, even if a still picture shows a line lit because
        // it was copied last.
        if (selected) send(I::CopiedLine{*selected});
      }));
  // The keyboard's view takes no room, so clicks reach the lines.
  const ui::Node content = ui::VStack(std::move(column), 0, ui::HAlign::Leading)
                               .padding({12, 6, 12, 6})
                               .frame(196, std::nullopt, ui::Alignment::leading())
                               .overlay(keys.frame(0, 0), ui::Alignment::topLeading());
  return ui::view(CardGround{content});
}

// In a still picture the caret stands where the next paste would go: in Name when nothing is
// pasted, in Email after one, and in neither after two. Otherwise the focus in Local decides which
// frame is lit.
ui::Node TryItStep::formCard(const FirstLaunchState& state, SendFirstLaunch send, const Local& local,
                             SetLocal setLocal, bool showsFocus) {
  const TryItState& t = state.tryIt;
  const ui::Node content =
      ui::VStack({field("Name", t.name, [send](const std::string& s) { send(I::SetTryItName{s}); }, Focus::name,
                        showsFocus && t.pasted == 0, local, setLocal),
                  field("Email", t.email, [send](const std::string& s) { send(I::SetTryItEmail{s}); }, Focus::email,
                        showsFocus && t.pasted == 1, local, setLocal)},
                 8, ui::HAlign::Leading)
          .padding({10, 14, 13, 14})
          .frame(216, std::nullopt);
  return ui::view(CardGround{content});
}

}  // namespace tavilune::paper
