// A settable, recording stand-in for the pile presenter, and so for the bar,
// until the real one comes: every call is written down, notices and remarks
// are kept as said.
#pragma once

#include <vector>

#include "app/Interface/pile_presenter.h"
#include "app/Support/call_log.h"
#include "base/check.h"

namespace tavilune::app {

class PilePresenterStandIn : public PilePresenter {
 public:
  // The bar.
  void show(int64_t pending, int64_t total, const std::string& nextPreview,
            const std::optional<std::string>& itemKind, std::optional<int64_t> sizeBytes,
            std::shared_ptr<const platform::Image> thumbnail,
            std::optional<int64_t> maxItems) override;
  void hide() override { calls.add("hide"); }
  void say(const kit::NotifNotice& notice, int64_t pending, int64_t maxItems) override;
  void said(const std::string& remark) override;
  void copyNotKept(const kit::NotKept& why) override;
  void allPasted() override;
  void pastedAhead(const core::FlowEntry& entry, int64_t textWaiting) override {
    calls.add("pastedAhead", entry.id, textWaiting);
  }
  void flowCleared(int64_t count, int64_t waiting) override {
    calls.add("flowCleared", count, waiting);
  }
  void newFlowStarted(int64_t previous) override { calls.add("newFlowStarted", previous); }
  void offer(const kit::ItemsOffer& offer) override { calls.add("offer items", offer.keep.id); }
  void offer(const kit::RecordsOffer& offer) override { calls.add("offer records", offer.keep.id); }

  // The presenter.
  void connect(Connections given) override {
    TAVILUNE_CHECK(given.keyboardServiceTakesEscape && given.onFillForward && given.onForwardLeft);
    connections.emplace(std::move(given));
  }
  void attach(PasteFlowStore&, FlowModel& flow, EnvironmentModel&, SettingsStore&,
              EntryThumbnails&) override {
    attachedFlow = &flow;
    calls.add("attach");
  }
  void attach(NextCommand&) override { calls.add("attach next"); }
  void refresh(bool announcing) override { calls.add("refresh", announcing); }
  void openPile(const std::string& by, bool finding) override;
  void closePile(const std::string& reason, bool animated) override;
  double now() const override { return clock ? clock() : 0.0; }
  void reveal() override;
  kit::TierWords tierWords() const override { return words; }
  void tellTheTapAboutEscape() override { calls.add("tellTheTapAboutEscape"); }
  void escapeKeyPressed() override { calls.add("escapeKeyPressed"); }
  void yesKeyPressed() override { calls.add("yesKeyPressed"); }
  void choosePasteAllAs(std::optional<kit::PasteShape> shape) override {
    calls.add("choosePasteAllAs",
              shape ? std::optional(std::string(shape->rawValue())) : std::nullopt);
  }
  void copyAllAsOneRow() override { calls.add("copyAllAsOneRow"); }
  void takeFirstFound(bool pastes) override { calls.add("takeFirstFound", pastes); }
  void pasteTheShape() override { calls.add("pasteTheShape"); }
  void answerTheOffer() override { calls.add("answerTheOffer"); }
  void setFormSays(std::optional<kit::FormNotif> says) override {
    calls.add("setFormSays", says.has_value());
    formSays = std::move(says);
  }
  bool pointerIsOnTheNotif() const override { return pointerRests; }
  bool offerStands() const override { return offerShown; }
  void setWorkSays(std::optional<kit::FormNotif> says) override {
    calls.add("setWorkSays", says ? std::optional(says->content.primary) : std::nullopt);
    workSays = std::move(says);
  }
  std::optional<double> stayOfAWorkProposal(const std::string& kind) override {
    calls.add("stayOfAWorkProposal", kind);
    return workProposalStay;
  }

  void setForwardHooks(ForwardHooks hooks) override {
    calls.add("setForwardHooks");
    forwardHooks = std::move(hooks);
  }
  void setForward(std::optional<kit::ForwardChooser> chooser) override {
    calls.add("setForward", chooser.has_value());
    forward = std::move(chooser);
  }
  void setForwardSays(std::optional<kit::FormNotif> says) override {
    calls.add("setForwardSays", says ? std::optional(says->content.primary) : std::nullopt);
    forwardSays = std::move(says);
  }

  CallLog calls;
  // Fill Forward's chooser, its line and its hooks.
  std::optional<kit::ForwardChooser> forward;
  std::optional<kit::FormNotif> forwardSays;
  ForwardHooks forwardHooks;
  // The work proposal the bar shows, and how long one is told to stay.
  std::optional<kit::FormNotif> workSays;
  std::optional<double> workProposalStay;
  // What the bar was told to say, in order.
  std::vector<kit::NotifNotice> notices;
  std::vector<std::string> remarks;
  std::function<double()> clock{};
  kit::TierWords words{};
  FlowModel* attachedFlow = nullptr;
  std::optional<Connections> connections;
  std::optional<kit::FormNotif> formSays;
  // Whether the bar shows an offer, as the test sets it.
  bool offerShown = false;
  bool pointerRests = false;
  // Runs `then` on the main queue after `seconds`; without it the Flow never
  // ends by itself.
  std::function<void(double seconds, std::function<void()> then)> afterSeconds{};
};

}  // namespace tavilune::app
