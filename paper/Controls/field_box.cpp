/*
 * Lets a click beside a text field start editing it. Hosted places a FieldBoxView in the node tree
 * and keeps its callback current; on a click the view runs that callback, then finds the field by
 * position in the window's view tree, since it holds no reference to it.
 */
#include "paper/Controls/field_box.h"

namespace tavilune::paper {

namespace {

// The right and bottom edges are excluded, so a centre on the border of two adjoining boxes
// belongs to only one.
bool holds(const platform::Rect& box, double x, double y) {
  return x >= box.minX() && x < box.maxX() && y >= box.minY() && y < box.maxY();
}

platform::TextField* search(platform::View& view, const platform::Rect& box) {
  if (view.hidden) return nullptr;
  // Views are in their window's coordinates already.
  if (auto* field = dynamic_cast<platform::TextField*>(&view);
      field && field->editable && holds(box, view.frame.x + view.frame.width / 2, view.frame.y + view.frame.height / 2))
    return field;
  for (const auto& sub : view.subviews())
    if (auto* found = search(*sub, box)) return found;
  return nullptr;
}

class Hosted final : public ui::HostedView {
 public:
  explicit Hosted(std::function<void()> focus) : focus_(std::move(focus)) {}
  std::type_index type() const override { return typeid(FieldBoxView); }
  std::shared_ptr<void> make() const override {
    auto box = std::make_shared<FieldBoxView>();
    box->onClick = focus_;
    return box;
  }
  // Replaces the callback on the existing view, so a click runs the latest closure.
  void update(void* instance, const ui::Environment&) const override {
    static_cast<FieldBoxView*>(instance)->onClick = focus_;
  }
  void draw(void*, ui::Canvas&, const ui::Rect&, const ui::Environment&) const override {}
  platform::View* platformView(void* instance) const override { return static_cast<FieldBoxView*>(instance); }

 private:
  std::function<void()> focus_;
};

}  // namespace

platform::TextField* FieldBoxView::textField() const {
  if (!window()) return nullptr;
  return search(window()->contentView(), frame);
}

void FieldBoxView::focusText() {
  if (onClick) onClick();
  platform::TextField* field = textField();
  // An existing editor selection means the field is being edited, and its caret must stay put.
  if (!field || !field->enabled || field->editorSelection()) return;
  if (!window()->makeFirstResponder(field)) return;
  field->setEditorSelection({platform::utf16Length(field->string), 0});
}

ui::Node FieldBox(std::function<void()> focus) { return ui::HostedNode(std::make_shared<const Hosted>(std::move(focus))); }

}  // namespace tavilune::paper
