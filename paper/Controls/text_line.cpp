#include "paper/Controls/text_line.h"

#include "platform/text_field.h"
#include "ui/platform_views.h"

namespace tavilune::paper {

namespace {

struct Line {
  std::shared_ptr<platform::TextField> field;
  bool focusAsked = false;
};

// Takes the keyboard the first time it is in a window, if asked to.
class TextLineHost final : public ui::HostedView {
 public:
  TextLineHost(std::string text, TextLineActions actions, bool focus, bool controlled)
      : text_(std::move(text)), actions_(std::move(actions)), focus_(focus), controlled_(controlled) {}
  std::type_index type() const override { return typeid(Line); }
  std::shared_ptr<void> make() const override { return std::make_shared<Line>(); }
  void update(void* instance, const ui::Environment& env) const override {
    auto* line = static_cast<Line*>(instance);
    if (!line->field) {
      const auto factory = env.get<ui::ViewFactoryKey>();
      if (!factory) return;
      line->field = factory->makeTextField();
      line->field->string = text_;
    }
    if (controlled_ && line->field->string != text_) line->field->string = text_;
    platform::TextField* field = line->field.get();
    line->field->onChange = [field, changed = actions_.changed] { changed(field->string); };
    line->field->onReturn = actions_.onReturn;
    line->field->onEscape = actions_.onEscape;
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
};

ui::Node textLine(std::string text, std::string spokenLabel, TextLineActions actions, bool focus, bool controlled,
              ui::FontWeight weight) {
  ui::AccessibilityInfo spoken;
  spoken.element = ui::AccessibilityChildren::Ignore;
  spoken.role = "textField";
  spoken.label = std::move(spokenLabel);
  spoken.value = text;
  // The field draws nothing itself: the text it holds is drawn under it.
  ui::Node shown = ui::Text(ui::TextRun(text, 13, weight), 1);
  return ui::ZStack({shown, ui::HostedNode(std::make_shared<const TextLineHost>(text, std::move(actions), focus,
                                                                                 controlled))},
                    ui::Alignment::leading())
      .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, 16, std::nullopt, 16,
                                 ui::Alignment::leading()})
      .accessibility(spoken);
}

}  // namespace

ui::Node TextLine(std::string text, std::string spokenLabel, TextLineActions actions, bool focus) {
  return textLine(std::move(text), std::move(spokenLabel), std::move(actions), focus, false, ui::FontWeight::Medium);
}

ui::Node ControlledTextLine(std::string text, std::string spokenLabel, TextLineActions actions) {
  return textLine(std::move(text), std::move(spokenLabel), std::move(actions), false, true, ui::FontWeight::Regular);
}

}  // namespace tavilune::paper
