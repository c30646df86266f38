/*
 * Builds a one-line text field out of two layers: text drawn by the view tree, and over it a
 * platform field that takes the typing. TextLineHost is the description rebuilt with each node,
 * while Line is the lasting instance that owns the field and remembers whether focus was asked
 * for. Every update passes the newest actions to the same field. The three public functions differ
 * only in the focus, control and look they pass on.
 */
#include "paper/Controls/text_line.h"

#include "platform/text_field.h"
#include "ui/platform_views.h"

namespace tavilune::paper {

namespace {

// `field` is null until an update finds a view factory. `focusAsked` is never lowered, so a line
// that has given up the keyboard does not take it back at a later update.
struct Line {
  std::shared_ptr<platform::TextField> field;
  bool focusAsked = false;
};

// How a line shows and what its field keeps.
struct Look {
  double size = 13;
  ui::FontWeight weight = ui::FontWeight::Medium;
  bool cutsHead = false;
  bool typesOnlyWhatIsTyped = false;
};

// Takes the keyboard the first time it is in a window, if asked to.
class TextLineHost final : public ui::HostedView {
 public:
  TextLineHost(std::string text, TextLineActions actions, bool focus, bool controlled, Look look)
      : text_(std::move(text)), actions_(std::move(actions)), focus_(focus), controlled_(controlled), look_(look) {}
  // Names the type that make() creates, not this class; the casts in update() and platformView()
  // rely on it.
  std::type_index type() const override { return typeid(Line); }
  std::shared_ptr<void> make() const override { return std::make_shared<Line>(); }
  void update(void* instance, const ui::Environment& env) const override {
    auto* line = static_cast<Line*>(instance);
    if (!line->field) {
      const auto factory = env.get<ui::ViewFactoryKey>();
      // Without a factory the line stays without a field, and the next update tries again.
      if (!factory) return;
      line->field = factory->makeTextField();
      line->field->string = text_;
      line->field->fontSize = look_.size;
      line->field->truncatesHead = look_.cutsHead;
      if (look_.typesOnlyWhatIsTyped) line->field->typesOnlyWhatIsTyped();
    }
    // If the model keeps "ab" after the person typed "abc", the field goes back to "ab" here.
    // Lines that are not controlled got their text when the field was made and are left alone.
    if (controlled_ && line->field->string != text_) line->field->string = text_;
    platform::TextField* field = line->field.get();
    // Captures the plain pointer because the field owns this callback; a shared pointer would make
    // the field keep itself alive. `changed` must be callable, as an empty std::function throws
    // when called.
    field->onChange = [field, changed = actions_.changed] { changed(field->string); };
    field->onReturn = actions_.onReturn;
    field->onEscape = actions_.onEscape;
    field->onAlternateReturn = actions_.onAlternateReturn;
    field->onFocus = actions_.onFocus;
    field->onResign = actions_.onResign;
    // Cleared first, so a handler from an earlier update does not outlive actions that no longer
    // have one.
    field->onKeyEquivalent = nullptr;
    if (actions_.keyEquivalent)
      field->onKeyEquivalent = [field, take = actions_.keyEquivalent](const platform::KeyPress& key) {
        // A field outside a window declines the key, which also guards the dereference.
        return field->window() && take(key, *field->window());
      };
    // The field may not be in a window at its first update, so the request waits for an update
    // that finds one.
    if (focus_ && !line->focusAsked && field->window()) {
      line->focusAsked = true;
      field->window()->makeFirstResponder(field);
    }
  }
  void draw(void*, ui::Canvas&, const ui::Rect&, const ui::Environment&) const override {}
  platform::View* platformView(void* instance) const override { return static_cast<Line*>(instance)->field.get(); }

 private:
  std::string text_;
  TextLineActions actions_;
  bool focus_;
  bool controlled_;
  Look look_;
};

ui::Node textLine(std::string text, std::string spokenLabel, TextLineActions actions, bool focus, bool controlled,
                  Look look) {
  ui::AccessibilityInfo spoken;
  spoken.element = ui::AccessibilityChildren::Ignore;
  spoken.role = "textField";
  spoken.label = std::move(spokenLabel);
  spoken.value = text;
  // The field draws nothing itself: the text it holds is drawn under it.
  ui::node::Text shown;
  shown.text = ui::TextRun(text, look.size, look.weight);
  shown.lineLimit = 1;
  shown.truncation = look.cutsHead ? ui::Truncation::Head : ui::Truncation::Tail;
  // Used for both height bounds of the frame, so the line keeps its field's height while its width
  // can grow.
  const double height = platform::fieldLineHeight(look.size);
  return ui::ZStack({ui::Node(shown), ui::HostedNode(std::make_shared<const TextLineHost>(
                                          text, std::move(actions), focus, controlled, look))},
                    ui::Alignment::leading())
      .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, height, std::nullopt, height,
                                 ui::Alignment::leading()})
      .accessibility(spoken);
}

}  // namespace

ui::Node TextLine(std::string text, std::string spokenLabel, TextLineActions actions, bool focus) {
  return textLine(std::move(text), std::move(spokenLabel), std::move(actions), focus, false, {});
}

ui::Node ControlledTextLine(std::string text, std::string spokenLabel, TextLineActions actions) {
  return textLine(std::move(text), std::move(spokenLabel), std::move(actions), false, true,
                  {.weight = ui::FontWeight::Regular});
}

ui::Node FindLine(std::string text, TextLineActions actions) {
  return textLine(std::move(text), "Find a copy", std::move(actions), true, false,
                  {.size = 12.5, .weight = ui::FontWeight::Regular, .cutsHead = true, .typesOnlyWhatIsTyped = true});
}

}  // namespace tavilune::paper
