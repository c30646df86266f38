/*
 * Keeps a text field in its own panel over the pile's find row and passes each edit to the
 * presenter. The presenter's state decides whether finding is on: Escape, Return and a lost
 * keyboard are only reported to it, and setFinding() then shows or hides the panel when that state
 * changes. The field's place comes from the open zone and the laid out pile, both read afresh
 * through the hooks at each placing.
 */
#include "app/Interface/notif_find_field.h"

#include <algorithm>
#include <cmath>

#include "base/check.h"
#include "kit/Interface/find_keys.h"
#include "kit/Interface/tokens.h"
#include "ui/layout.h"
#include "ui/render.h"
#include "ui/system_appearance.h"

namespace tavilune::app {

NotifFindField::NotifFindField(NotifPanelNeeds& needs, const kit::PileMetrics& metrics, const NotifLookWatch& look,
                               platform::Panel& bar, platform::Panel& finder, Hooks hooks)
    : needs_(needs),
      metrics_(metrics),
      look_(look),
      bar_(bar),
      finder_(finder),
      hooks_(std::move(hooks)),
      field_(needs_.views.makeTextField()) {
  // The hooks are called without a test everywhere else, so all four must be there before setUp()
  // ties the field to them.
  TAVILUNE_CHECK(hooks_.openZone && hooks_.laidPile && hooks_.tookEscape && hooks_.placeThePresses);
  setUp();
}

void NotifFindField::setUp() {
  finder_.setOnEscape(callbacks_.bindOr<bool>(false, [this] {
    if (!needs_.presenter.state().value().isFinding) return false;
    escape();
    return true;
  }));
  // The person clicked into another application or window: finding ends.
  finder_.setOnResignKey(callbacks_.bind([this] {
    // Hiding the panel can make it resign key as well. Once the state has left finding, this test
    // keeps stopFinding from being called a second time.
    if (needs_.presenter.state().value().isFinding) needs_.presenter.stopFinding(true);
  }));
  platform::TextField& field = *field_;
  field.fontSize = metrics_.type.find;
  field.truncatesHead = true;
  field.onChange = callbacks_.bind([this] { needs_.presenter.find(field_->string); });
  field.onReturn = callbacks_.bind([this] { needs_.presenter.takeFirstFound(true); });
  field.onAlternateReturn = callbacks_.bind([this] { needs_.presenter.takeFirstFound(false); });
  field.onEscape = callbacks_.bind([this] { escape(); });
  // No Edit menu sends the field its actions: it takes the chords itself.
  field.onKeyEquivalent = callbacks_.bindOr<bool>(false, [this](const platform::KeyPress& key) {
    return kit::FindKeys::send(key, finder_);
  });
  finder_.contentView().setSubviews({field_});
  finder_.setAlpha(1);
}

void NotifFindField::setFinding(bool finding) {
  if (finding) {
    // The call can come later than the change that caused it, so the state is read again: finding
    // may have ended or the pile closed in between.
    if (!needs_.presenter.state().value().isFinding || !hooks_.openZone()) return;
    field_->string.clear();
    place();
    bar_.addChildWindow(finder_);
    // The panel has to accept the keyboard before makeKey asks for it, and the field becomes first
    // responder last so that typing lands in it.
    finder_.setTakesKeyboard(true);
    finder_.orderFront();
    finder_.makeKey();
    finder_.makeFirstResponder(field_.get());
    field_->typesOnlyWhatIsTyped();
    hooks_.placeThePresses();
    return;
  }
  // When hide() has already run there is nothing left to undo, and the presses are not placed
  // again.
  if (!finder_.isVisible()) return;
  hide();
  hooks_.placeThePresses();
}

// Undoes the steps of setFinding(true), but leaves the presenter's state and the press windows to
// the caller.
void NotifFindField::hide() {
  bar_.removeChildWindow(finder_);
  finder_.makeFirstResponder(nullptr);
  finder_.orderOut();
  finder_.setTakesKeyboard(false);
  field_->string.clear();
}

void NotifFindField::place() {
  const std::optional<kit::PileLayout>& laid = hooks_.laidPile();
  const std::optional<ui::Rect>& openZone = hooks_.openZone();
  // With the pile closed or not laid out the field keeps the frame it had.
  if (!laid || !openZone) return;
  const auto& slots = laid->slots;
  const auto find = std::find_if(slots.begin(), slots.end(), [](const kit::PileSlot& s) {
    return std::holds_alternative<kit::PileSlot::Role::Find>(s.role.value);
  });
  if (find == slots.end()) return;
  const auto& places = metrics_.places;
  const double lead = places.findPaddingLeading + places.findSign + places.findSignGap;
  // The count of found copies keeps 60 points at the row's right end.
  const double trail = places.morePaddingTrailing + places.moreButton + places.findCountGap + 60;
  const ui::Rect s = find->frame;
  // Never narrower than 40 points: a row of 300 with 30 before and 100 after leaves 170, while a
  // row of 150 would leave 20 and gets 40.
  const double width = std::max(40.0, s.width - lead - trail);
  const double height = std::ceil(field_->intrinsicHeight());
  const double x = s.minX() + lead;
  const double y = s.midY() - height / 2;
  // The pile's y runs down from its top and the screen's runs up, so the panel's lower edge is the
  // zone's top less the field's bottom: with the top at 900, y 20 and height 16 it is 864.
  const platform::Rect frame{openZone->minX() + x, openZone->maxY() - (y + height), width, height};
  field_->frame = {0, 0, width, height};
  if (finder_.frame() == frame) return;
  finder_.setFrame(frame, true);
}

void NotifFindField::escape() {
  // At uptime 100.0 this asks for Escape to be left alone until 100.4, so the same key press,
  // still held, does not go on to close the next layer.
  hooks_.tookEscape(needs_.executor.clock().uptimeSeconds() + escapePause);
  const bool leaves = field_->string.empty();
  needs_.journal.record("find.escape", {{"leaves", leaves}});
  if (leaves) {
    needs_.presenter.stopFinding(true);
    return;
  }
  // The first Escape clears the search and stays in the field.
  field_->string.clear();
  field_->setEditorSelection({});
  // Clearing the string in code is not typing and does not run onChange, so the presenter is told
  // here.
  needs_.presenter.find("");
}

// The field as it shows: no border or background, its text in the find
// row's font and the bar's tone, the caret after it.
ui::ScreenPicture::Content NotifFindField::drawing() const {
  // Text, look and appearance are read at each drawing, not when the content is made. The content
  // holds a plain pointer to the field object, which must outlive it.
  return [this](ui::Canvas& canvas, ui::Size size) {
    ui::Environment env;
    ui::applyAppearance(env, needs_.appearance.current());
    const kit::NotifLookShown& look = look_.shown().value();
    const kit::Tokens& tokens = kit::Tokens::of(look.tone.value_or(env.colorScheme));
    const ui::TextMeasurer& measurer = needs_.presenter.measurer();
    // Long text keeps its end in view, as the field shows it.
    ui::node::Text typedText;
    typedText.text = ui::TextRun(field_->string, field_->fontSize, ui::FontWeight::Regular, false, 0, tokens.label);
    typedText.lineLimit = 1;
    typedText.truncation = field_->truncatesHead ? ui::Truncation::Head : ui::Truncation::Tail;
    const ui::Node typed(std::move(typedText));
    const ui::Node row =
        ui::HStack({typed,
                    ui::Fill(ui::Shape::rectangle(), tokens.flowSwitch.on).frame(1.5, std::min(15.0, size.height)),
                    ui::Spacer(0)},
                   0)
            .frame(size.width, size.height);
    ui::draw(ui::layout(row, env, size, measurer), canvas);
  };
}

}  // namespace tavilune::app
