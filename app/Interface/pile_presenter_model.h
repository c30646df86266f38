// The pile presenter: the bar at the bottom of the screen and the pile that
// opens from it. One main-thread model, made once by the application state.
//
// What the bar and the open pile show is one published `State`; the timed
// facts, the pile's bookkeeping and the caches stay private. The bar's side
// (refresh, notices and offers, the Flow's end, reading the Flow, the Yes
// key, Paste All As) and the open pile's side (hits, find, opening, scene,
// scroll, carrying, drags) each live in files of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Features/destination_model.h"
#include "app/Interface/bar_parts.h"
#include "app/Interface/pile_presenter.h"
#include "app/Interface/pile_presenter_types.h"
#include "base/weak_callbacks.h"
#include "core/engine/flow_entry.h"
#include "core/engine/representation_data.h"
#include "core/item/representation.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/form_notif.h"
#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/not_kept.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_extras.h"
#include "kit/Interface/notif_facts.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/notif_side.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/pile_commands.h"
#include "kit/Interface/pile_face.h"
#include "kit/Interface/pile_find.h"
#include "kit/Interface/pile_item.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_pointer.h"
#include "kit/Interface/pile_scene.h"
#include "kit/Interface/pile_scroll.h"
#include "kit/Interface/pointer_gesture.h"
#include "kit/Interface/proposal_rules.h"
#include "kit/Interface/records_board.h"
#include "kit/Interface/refusal.h"
#include "kit/Interface/shape_choice.h"
#include "platform/data_detector.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "ui/curve.h"
#include "ui/geometry.h"
#include "platform/image.h"
#include "ui/image.h"
#include "ui/text.h"

namespace tavilune::app {

class PilePresenterModel final : public PilePresenter {
 public:
  // The value types live in their own header; these names stay for callers.
  using Intent = PileIntent;
  using FlowEnd = BarFlowEnd;
  using Picture = PilePicture;
  using State = PilePresenterState;
  using Models = PilePresenterModels;
  using Needs = PilePresenterNeeds;
  using PanelHooks = PilePanelHooks;
  using SettingsHooks = PileSettingsHooks;
  using DragOut = PileDragOut;
  using Dropped = PileDropped;

  explicit PilePresenterModel(Needs needs);
  PilePresenterModel(const PilePresenterModel&) = delete;
  PilePresenterModel& operator=(const PilePresenterModel&) = delete;
  ~PilePresenterModel() override;

  const platform::Published<State, platform::Notify::OnChange>& state() const { return state_; }
  void setPanelHooks(PanelHooks hooks) { panel_ = std::move(hooks); }
  // Sets the hooks the settings wiring also sets, so either one is the single source.
  void setSettingsHooks(SettingsHooks hooks) {
    proposalRules = std::move(hooks.proposalRules);
    firstProposal = std::move(hooks.firstProposal);
    yesKey = std::move(hooks.yesKey);
  }
  void setForwardHooks(ForwardHooks hooks) override { forwardHooks_ = std::move(hooks); }
  // The panel controller places and lifts the bar.
  void setOrigin(ui::Point origin);
  void setLifted(bool lifted);

  // PilePresenter.
  void connect(Connections connections) override;
  void attach(PasteFlowStore& store, FlowModel& flow, EnvironmentModel& environment,
              SettingsStore& settingsStore, EntryThumbnails& thumbnails) override;
  void attach(NextCommand& next) override;
  void refresh(bool announcing) override;
  void openPile(const std::string& by, bool finding) override;
  void closePile(const std::string& reason, bool animated) override;
  double now() const override;
  void reveal() override;
  kit::TierWords tierWords() const override;
  void tellTheTapAboutEscape() override;
  void escapeKeyPressed() override;
  void yesKeyPressed() override;
  void choosePasteAllAs(std::optional<kit::PasteShape> shape) override;
  void copyAllAsOneRow() override;
  void takeFirstFound(bool pastes) override;
  void pasteTheShape() override;
  void answerTheOffer() override;

  // FloatingBar.
  void show(int64_t pending, int64_t total, const std::string& nextPreview,
            const std::optional<std::string>& itemKind, std::optional<int64_t> sizeBytes,
            std::shared_ptr<const platform::Image> thumbnail,
            std::optional<int64_t> maxItems) override;
  void hide() override;
  void say(const kit::NotifNotice& notice, int64_t pending, int64_t maxItems) override;
  void said(const std::string& remark) override;
  void copyNotKept(const kit::NotKept& why) override;
  void allPasted() override;
  void pastedAhead(const core::FlowEntry& entry, int64_t textWaiting) override;
  void flowCleared(int64_t count, int64_t waiting) override;
  void newFlowStarted(int64_t previous) override;
  void offer(const kit::ItemsOffer& offer) override;
  void offer(const kit::RecordsOffer& offer) override;

  // What feature models have the bar say; setting one refreshes the bar.
  void setFormSays(std::optional<kit::FormNotif> says) override;
  bool pointerIsOnTheNotif() const override { return panel_.pointerIsOnTheNotif(); }
  bool offerStands() const override {
    return std::holds_alternative<kit::NotifState::Offer>(state_.value().notif.value);
  }
  void setWorkSays(std::optional<kit::FormNotif> says) override;
  void setForwardSays(std::optional<kit::FormNotif> says) override;
  const std::optional<kit::FormNotif>& formSays() const;
  const std::optional<kit::FormNotif>& workSays() const;
  const std::optional<kit::FormNotif>& forwardSays() const;
  // Sends the bar's question away unanswered; false when it asks none.
  bool dismissTheOffer();
  // How long a feature model's proposal of that kind stays; none: until answered.
  std::optional<double> stayOfAWorkProposal(const std::string& kind) override;

  // The open pile (the pile's side).
  void perform(const Intent& intent);
  // The panel controller tells which way the pile opens.
  void setSide(kit::NotifPlacement::Side side) { side_ = side; }
  // And which ends of the open bar have room for an end zone.
  void setEnds(kit::PileScene::Ends ends) { ends_ = ends; }
  void handle(const kit::PilePointer::Event& event, double at);
  void activate(const kit::PileHit& hit);
  void escape();
  // The Fill Forward chooser shown in the pile; setting it rebuilds the pile.
  void setForward(std::optional<kit::ForwardChooser> chooser) override;
  const std::optional<kit::ForwardChooser>& forward() const;
  void startFinding();
  void find(const std::string& query);
  // Ends finding when the field is open or a query is typed; the panel
  // controller gives the keyboard back when it sees `isFinding` go false.
  void stopFinding(bool giveBack);
  // Journals a move of a copy ("pile.intent") with why it was refused.
  void journalMove(const std::string& name, const std::optional<kit::Refusal>& refused,
                   const std::optional<std::string>& by);
  kit::PileScene currentScene() const;
  void rebuild(std::optional<ui::Curve> animation);
  void scrolled(double delta, bool precise);
  const kit::PileScroll& scroll() const { return scroll_; }
  void scrollBy(int64_t places, const std::string& source);
  void backToNext(const std::string& source);
  void settle(const std::string& source);
  bool isCarrying() const { return carry_.has_value(); }
  // The copy the open pile points now, opened; none when it points none.
  const std::optional<std::string>& pointed() const { return pointed_; }
  void carryTick(ui::Point at, double time);
  bool hasLeftThePile(ui::Point at) const;
  std::optional<DragOut> dragOut(const std::string& id);
  void draggedBackOver(std::optional<ui::Point> at);
  // The dragged-out copy dropped back on the pile; whether it landed.
  bool dropBack();
  void dragOutEnded(const std::string& id, bool taken);
  void dragOver(std::optional<ui::Point> at, std::optional<kit::PileItem> preview);
  bool dropInPlace(const std::vector<Dropped>& dropped);
  // Drops from other applications are taken only while the Flow is on.
  bool takesDrops() const;
  // A drop on the closed bar joins the end of the Flow.
  bool dropAtTheEnd(const std::vector<Dropped>& dropped);
  // A drop whose pasteboard stayed busy: nothing is added, and the bar says so.
  void dropNotRead(bool inPlace);

  // Reading the Flow into pile items.
  void readFlow();
  bool isDone(const std::string& id) const;
  std::vector<std::string> waitingIDs() const;
  const std::vector<kit::PileItem>& waitingItems() const { return waitingItems_; }
  const std::optional<kit::PileItem>& nextItem() const { return nextItem_; }
  const std::vector<kit::PileItem>& doneItems() const { return doneItems_; }
  const std::vector<kit::PileRow>& rows() const { return rows_; }

  const FlowEnd& flowEnd() const;
  bool endedItself() const;
  // How many refreshes ran (one before the models are attached does nothing).
  int refreshes() const { return refreshes_; }
  const kit::PileMetrics& metrics() const { return needs_.metrics; }
  const ui::TextMeasurer& measurer() const { return needs_.measurer; }

 private:
  struct CarryScrolls {
    double since = 0;
    double last = 0;
  };

  void subscribe();
  void scheduleRefresh();
  void publish(const std::function<void(State&)>& change);
  void checkConnected() const;

  // The bar's side: its collaborators, made once over what they need and the
  // hooks into the presenter's own fields; the pile's side reaches them here.
  void makeBarSide();
  // A copy as the bar names it.
  kit::NotifItem item(const core::EntryView& entry);
  const kit::NotifExtras& extras() const;
  const kit::RecordsBoard& records() const;
  const std::optional<std::string>& yesKeyHeld() const;
  bool choosesAShape() const;
  void forgetTheShape();
  kit::PileItem pileItem(const core::EntryView& view, int64_t number, bool done);
  // The views by their place in the Flow, ties in list order.
  static std::vector<const core::EntryView*> inFlowOrder(const std::vector<core::EntryView>& views);

  // Paste All As's chooser as it shows now.
  std::optional<kit::ShapeChoice> shapeChoice() const;
  // The open pile as the bar's side reaches it.
  void followTheFlowInThePile();
  void keepFindableOnly(const std::function<bool(const std::string& id)>& keeps);
  const std::string& query() const;
  const std::optional<std::string>& draggedOut() const;
  void letGoOfThePointed();

  // The open pile.
  void pull(double shown);
  void endPull(bool opens);
  void begin();
  void finishClosing();
  void run(kit::LidCommand command);
  void run(kit::CardAction action, const std::string& id);
  std::vector<kit::PileItem> matches() const;
  // The pile's side shares these.
  // A delay of the metrics as the queues count it.
  static platform::Nanoseconds after(double seconds);
  // The curve when pieces move, else the reduced ease-in-out.
  ui::Curve moving(ui::Curve allowed) const;
  ui::Curve spring(const kit::PileMetrics::Spring& spring) const;
  // A refusal said on the bar in the tier's words.
  void sayRefusal(const kit::Refusal& refusal);
  // Makes the copy next; a copy the Flow model answered for but did not put
  // first counts as not moved.
  std::optional<kit::Refusal> makeNext(const std::string& id);
  // Runs the Next command, or without one the Flow model's own Paste Next.
  void pasteNextFrom(const std::string& source);
  void enter(PileState state);
  // "pile.open" with its fields; `timing` adds how long opening took.
  void journalOpen(const std::string& by, std::optional<std::pair<uint64_t, uint64_t>> timing);
  ui::Curve opening() const;
  // The rows in view, the one with that id left out.
  std::vector<kit::PileRow> visibleOtherThan(const std::optional<std::string>& id) const;
  void settleSoon();
  void journalScroll(const std::string& source);
  void land(std::optional<ui::Point> at);
  bool aim(kit::PileScene::Carry& carry, ui::Point at, int64_t among);
  void liftCard(const std::string& id, ui::Point at);
  void moveCard(ui::Point to, double time);
  void putCardBack();
  // The carried copy left the pile in a drag out of it.
  void handOver(const std::string& id);
  void reorder(const kit::PileItem& item, int64_t index, const std::vector<kit::PileRow>& among);
  void beginHandle();
  void moveHandle(ui::Vector by);
  void endHandle();
  // Each copy's position in the Flow; the first of a repeated id counts.
  std::map<std::string, uint64_t> positions() const;
  const kit::PileRow* rowWithID(const std::string& id) const;
  void carryNearAnEnd(ui::Point at, double time);
  bool notifIsAPlace() const;

  Needs needs_;
  std::optional<Connections> connections_;
  PanelHooks panel_{};
  ForwardHooks forwardHooks_{};
  Models models_{};
  platform::Published<State, platform::Notify::OnChange> state_;

  // Refresh machinery.
  std::vector<platform::Subscription> subscriptions_;
  bool refreshScheduled_ = false;
  int refreshes_ = 0;
  std::optional<platform::Timer> settleTimer_;

  // The bar's collaborators.
  BarParts bar_;
  // Each copy's searchable text, folded; the refresh prunes it to the
  // copies still in the Flow.
  mutable kit::PileFind findable_;

  // The open pile.
  std::optional<double> travel_;
  kit::PileScroll scroll_;
  std::set<std::string, std::less<>> openedDecks_;
  std::optional<std::string> pointed_;
  std::optional<kit::PileScene::Split> split_;
  int64_t closing_ = 0;
  kit::NotifPlacement::Side side_ = kit::NotifPlacement::Side::up;
  kit::PileScene::Ends ends_ = kit::PileScene::Ends::both;
  std::string query_;
  std::vector<kit::PileItem> waitingItems_;
  std::optional<kit::PileItem> nextItem_;
  std::vector<kit::PileItem> doneItems_;
  std::vector<kit::PileRow> rows_;
  std::optional<kit::PileScene::Carry> carry_;
  std::string carryLandsNowhere_ = "nowhere";
  ui::Vector grab_{};
  std::optional<CarryScrolls> carryScrolls_;
  std::optional<std::string> draggedOut_;
  std::optional<double> handleFrom_;

  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
