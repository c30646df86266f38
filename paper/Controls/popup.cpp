/*
 * Draws the current title on a capsule and lays a transparent platform button over it, which
 * supplies the menu and takes the clicks. Each update passes the caller's titles and index down to
 * the button through the coordinator. A pick travels back the other way: the button's action
 * reaches the coordinator, which puts the old choice back and calls `choose`, and that writes the
 * binding. The new title shows once the caller builds the control again.
 */
#include "paper/Controls/popup.h"

#include "paper/Theme/glyph.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/pill.h"
#include "ui/control.h"
#include "ui/platform_views.h"

namespace tavilune::paper {

namespace {

// The sign is tested first, because −1 cast to an unsigned type would become a huge number.
bool valid(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// The hosted pop-up button, made from the environment's factory on its first update.
struct Proxy {
  // Stays empty until an update finds a factory in the environment.
  std::shared_ptr<platform::PopUpButton> button;
  PopupCoordinator coordinator;
};

// A constant description of the button, built anew with the control. What must outlast a rebuild,
// the button and its coordinator, lives in the Proxy.
class PopupHost final : public ui::HostedView {
 public:
  PopupHost(std::string label, std::optional<std::string> hint, std::vector<std::string> titles, int index,
            std::function<void(int)> choose)
      : label_(std::move(label)), hint_(std::move(hint)), titles_(std::move(titles)), index_(index),
        choose_(std::move(choose)) {}

  std::type_index type() const override { return typeid(Proxy); }
  std::shared_ptr<void> make() const override { return std::make_shared<Proxy>(); }
  void update(void* instance, const ui::Environment& env) const override {
    auto* proxy = static_cast<Proxy*>(instance);
    // The button is made once and then kept. Without a factory nothing is set up, and the next
    // update tries again.
    if (!proxy->button) {
      const auto factory = env.get<ui::ViewFactoryKey>();
      if (!factory) return;
      proxy->button = factory->makePopUpButton();
      proxy->button->transparent = true;
      // The raw pointer is deliberate in effect: the proxy owns the button, so a shared pointer
      // held by the action would form a cycle. The coordinator is looked up at the time of the
      // pick, so the latest `choose` is used.
      proxy->button->action = [proxy] { proxy->coordinator.changed(*proxy->button); };
    }
    // Replaced at each update, before anything can be picked, so that a pick goes to the current
    // binding and not to an earlier one.
    proxy->coordinator.choose = choose_;
    proxy->coordinator.show(titles_, index_, *proxy->button);
    // Written even when unchanged, so that a hint that has gone is cleared from the button too.
    proxy->button->accessibilityLabel = label_;
    proxy->button->accessibilityHelp = hint_;
  }
  // Nothing to paint: the look comes from PopupFace underneath.
  void draw(void*, ui::Canvas&, const ui::Rect&, const ui::Environment&) const override {}
  platform::View* platformView(void* instance) const override { return static_cast<Proxy*>(instance)->button.get(); }

 private:
  std::string label_;
  std::optional<std::string> hint_;
  std::vector<std::string> titles_;
  int index_;
  std::function<void(int)> choose_;
};

struct PopupFace {
  std::string title;
  ui::Node body(const ui::Environment& env) const {
    const Paper paper = paperOf(env);
    using M = PaperPopupMetrics;
    return ui::HStack({ui::Text(ui::TextRun(title, 13, ui::FontWeight::Regular, true, 0, paper.ink()), 1).fixedSize(),
                       ui::view(GlyphView{Glyph::upDown, 12, 1.8, ui::LineCap::Round, ui::LineJoin::Round})
                           .foregroundColor(paper.softInk())},
                      M::gap)
        .padding({0, M::leading, 0, M::trailing})
        .frame(std::nullopt, M::height)
        .background(ui::Fill(Pill(), paper.wash()));
  }
  bool operator==(const PopupFace&) const = default;
};

}  // namespace

// Titles go in before the selection, since an index means nothing until its item exists. The list
// is rebuilt only when it differs. With −1 no item is selected here, and the button keeps whatever
// selection it has.
void PopupCoordinator::show(const std::vector<std::string>& titles, int shown, platform::PopUpButton& button) {
  index = shown;
  if (button.itemTitles() != titles) {
    button.removeAllItems();
    for (const auto& t : titles) button.addItem(t);
  }
  if (valid(shown, titles.size()) && button.selectedIndex() != shown) button.selectItem(shown);
}

void PopupCoordinator::changed(platform::PopUpButton& button) {
  // Read before the selection is put back below, which would overwrite it. With 1 shown and 2
  // picked, the button returns to 1 and `choose` gets 2.
  const int picked = button.selectedIndex();
  const std::size_t count = button.itemTitles().size();
  // The button goes on showing the caller's choice until the caller changes it.
  if (valid(index, count)) button.selectItem(index);
  // Picking the current item again is no change. When `index` is −1, even item 0 differs from it
  // and is passed on.
  if (picked >= 0 && picked != index && choose) choose(picked);
}

ui::Node PaperPopupOf(std::string label, std::vector<std::string> titles, ui::Binding<int> selected,
                      std::optional<std::string> hint) {
  const int index = selected.get();
  const std::string shown = valid(index, titles.size()) ? titles[static_cast<std::size_t>(index)] : "";
  // Built before the label and the hint are moved into the host further down.
  ui::AccessibilityInfo spoken = ui::controlAccessibility(ui::ControlRole::PopUpButton, label, shown);
  spoken.hint = hint;
  auto choose = [selected](int i) { selected.set(i); };
  return ui::view(PopupFace{shown})
      .overlay(ui::HostedNode(std::make_shared<const PopupHost>(std::move(label), std::move(hint), std::move(titles),
                                                                 index, std::move(choose))))
      .accessibility(spoken);
}

}  // namespace tavilune::paper
