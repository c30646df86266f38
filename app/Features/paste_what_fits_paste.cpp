// Pasting the copy that fits, or its rewritten value, through the one paste
// delivery, and telling why when it did not go out. The target check reads
// the focused field again: the keyboard must still be in the field first read.
#include "app/Features/paste_what_fits.h"

#include <cmath>

#include "base/overloaded.h"
#include "core/engine/incoming_conversions.h"
#include "platform/completion.h"

namespace tavilune::app {

namespace {

// A window or field counts as unmoved while each of its origin and size stays
// within one point.
constexpr double kStillPoints = 1.0;

bool sameFrame(const std::optional<ui::Rect>& a, const std::optional<ui::Rect>& b) {
  if (!a || !b) return !a && !b;
  return std::abs(a->x - b->x) <= kStillPoints && std::abs(a->y - b->y) <= kStillPoints &&
         std::abs(a->width - b->width) <= kStillPoints &&
         std::abs(a->height - b->height) <= kStillPoints;
}

}  // namespace

bool PasteWhatFits::isStill(const FocusedField& field) {
  const std::optional<FocusedField> now = needs_.focus.focusedField();
  if (!now || now->nature != kit::FormField::Nature::Text) return false;
  if (now->bundleID != field.bundleID) return false;
  if (!(now->fingerprint == field.fingerprint)) return false;
  return sameFrame(now->frame, field.frame);
}

bool PasteWhatFits::isReady(const platform::RunningApplication& target, const FocusedField& field,
                            Found& found) {
  const SystemProbe& probe = needs_.services.probe;
  if (!probe.isAccessibilityGranted()) return false;
  if (!needs_.isInFront(target)) return false;
  if (probe.ownsTheKeyboard()) return false;
  if (!isStill(field)) {
    found.moved = true;
    return false;
  }
  return true;
}

std::optional<std::vector<core::Representation>> PasteWhatFits::payloadOf(
    const std::string& copyID, const std::optional<std::string>& written, Found& found) const {
  const PasteFlowStore& store = needs_.services.store;
  if (!store.isOn()) {
    found.gone = true;
    return std::nullopt;
  }
  bool waits = false;
  for (const core::EntryView& view : store.liveViews()) {
    if (view.id == copyID) waits = !view.consumed && !view.skipped;
  }
  if (!waits) {
    found.gone = true;
    return std::nullopt;
  }
  // The copy itself is never changed: a rewritten value goes out as plain text.
  if (written) return std::vector<core::Representation>{core::Representation::plain_text(*written)};
  std::vector<core::Representation> payload = core::to_representations(store.payloadOf(copyID));
  if (payload.empty()) return std::nullopt;
  return payload;
}

platform::Task<> PasteWhatFits::paste(std::string copyID, std::optional<std::string> written,
                                      kit::NotifItem item, FocusedField field,
                                      platform::RunningApplication target, kit::FitKind asks) {
  FlowServices& services = needs_.services;
  const std::optional<std::string> name = field.fingerprint.name();
  say({kit::FitsSay::Pasting{.item = item, .field = name, .asks = asks}}, {});
  auto found = std::make_shared<Found>();
  std::function<void(std::function<void(kit::PasteTransaction::Outcome)>)> start =
      [this, found, copyID, written, field, target](
          std::function<void(kit::PasteTransaction::Outcome)> done) {
        needs_.services.delivery.deliver(
            "pasteWhatFits",
            callbacks_.bindOr(false, [this, found, field, target] { return isReady(target, field, *found); }),
            callbacks_.bindOr(PasteDelivering::Payload(),
                              [this, found, copyID, written] { return payloadOf(copyID, written, *found); }),
            callbacks_.bind([this, copyID] {
              needs_.services.store.consumeSelected({copyID});
              needs_.services.store.refresh();
            }),
            // A delivery that ends after this object went (one still queued
            // at quit is ended as cancelled) leaves the run suspended rather
            // than resume it into an object that is gone.
            callbacks_.bind(std::move(done)));
      };
  platform::Completion<kit::PasteTransaction::Outcome> delivered =
      platform::completion<kit::PasteTransaction::Outcome>(std::move(start));
  const kit::PasteTransaction::Outcome outcome = co_await std::move(delivered);

  if (outcome.wasSent()) {
    services.journal.record("fits.pasted",
                            {{"asks", kit::rawValue(asks)},
                             {"fitted", written.has_value()},
                             {"waiting", static_cast<int64_t>(services.store.statusView().pending)}});
    services.feedback.setShown(Notice::Slot::command, std::nullopt);
    services.destinations.prune();
    services.session.saveSoon();
    needs_.flow.updateHUD(services.settingsStore.settings().copyFeedbackEnabled);
    said_ = Said{.done = flowDone(), .copies = entries()};
    endLater(saidFor());
    co_return;
  }
  const auto* notSent = std::get_if<kit::PasteTransaction::NotSent>(&outcome.value);
  drop("notSent");
  services.journal.record("fits.notSent",
                          {{"asks", kit::rawValue(asks)}, {"moved", found->moved}, {"gone", found->gone}});
  if (notSent == nullptr) co_return;
  using Stage = kit::PasteTransaction::Stage;
  switch (notSent->stage.value) {
    case Stage::target:
      if (found->moved) {
        refuse({kit::FitsRefusal::FieldMoved{}}, "fieldMoved", asks, 0);
      } else {
        present(Notice::targetNotInFront);
      }
      break;
    case Stage::write: present(found->gone ? Notice::itemGone : Notice::itemNotPrepared); break;
    case Stage::busy: present(Notice::copyStillBeingRead); break;
    case Stage::overwritten: present(Notice::clipboardChangedWhilePasting); break;
    case Stage::post: present(Notice::pasteNotSent); break;
  }
}

}  // namespace tavilune::app
