// The pile presenter: the bar at the bottom of the screen and the pile that
// opens from it. One main-thread model, made once by the application state.
//
// What the bar and the open pile show is one published `State`. The
// presenter is a façade: it attaches the models, coalesces their changes into
// one refresh and publishes `State`; the bar's side (`BarParts`) and the open
// pile's side (`PileParts`) are collaborators it owns, each holding one job's
// state, and every other member forwards to them.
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
#include "app/Interface/pile_parts.h"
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
  void setSide(kit::NotifPlacement::Side side);
  // And which ends of the open bar have room for an end zone.
  void setEnds(kit::PileScene::Ends ends);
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
  // What the closed pile's next opening on `side` with `ends` shows once it
  // stands open, laid out now; none while the pile is not closed.
  std::optional<State> opening(kit::NotifPlacement::Side side, kit::PileScene::Ends ends) const;
  void scrolled(double delta, bool precise);
  const kit::PileScroll& scroll() const;
  void scrollBy(int64_t places, const std::string& source);
  void backToNext(const std::string& source);
  void settle(const std::string& source);
  bool isCarrying() const;
  // The copy the open pile points now, opened; none when it points none.
  const std::optional<std::string>& pointed() const;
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
  const std::vector<kit::PileItem>& waitingItems() const;
  const std::optional<kit::PileItem>& nextItem() const;
  const std::vector<kit::PileItem>& doneItems() const;
  const kit::PileRows& rows() const;

  const FlowEnd& flowEnd() const;
  bool endedItself() const;
  // How many refreshes ran (one before the models are attached does nothing).
  int refreshes() const { return refreshes_; }
  const kit::PileMetrics& metrics() const { return needs_.metrics; }
  const ui::TextMeasurer& measurer() const { return needs_.measurer; }

 private:
  void subscribe();
  void scheduleRefresh();
  void publish(const std::function<void(State&)>& change);
  void checkConnected() const;

  // The bar's side: its collaborators, made once over what they need and
  // hooks into the presenter's own fields and the open pile's collaborators.
  void makeBarSide();

  // The open pile: its collaborators, made once over what they need and the
  // hooks into the presenter's own fields; the bar's side reaches them here.
  void makePileSide();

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

  // The bar's collaborators.
  BarParts bar_;

  // The open pile.
  PileParts pile_;

  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
