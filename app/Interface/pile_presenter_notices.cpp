// What the Flow controller and the features have the bar say, and its offers.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::show(int64_t, int64_t, const std::string&, const std::optional<std::string>&,
                              std::optional<int64_t>, std::shared_ptr<const platform::Image>,
                              std::optional<int64_t>) {}
void PilePresenterModel::hide() {}
void PilePresenterModel::say(const kit::NotifNotice&, int64_t, int64_t) {}
void PilePresenterModel::said(const std::string&) {}
void PilePresenterModel::copyNotKept(const kit::NotKept&) {}
void PilePresenterModel::pastedAhead(const core::FlowEntry&, int64_t) {}
void PilePresenterModel::flowCleared(int64_t, int64_t) {}
void PilePresenterModel::newFlowStarted(int64_t) {}
void PilePresenterModel::offer(const kit::ItemsOffer&) {}
void PilePresenterModel::offer(const kit::RecordsOffer&) {}
void PilePresenterModel::propose(const kit::NotifOffer&) {}
std::optional<double> PilePresenterModel::stay(const kit::NotifOffer&) { return std::nullopt; }
std::optional<double> PilePresenterModel::stayOfAWorkProposal(const std::string&) { return std::nullopt; }
void PilePresenterModel::setFormSays(std::optional<kit::FormNotif> says) { formSays_ = std::move(says); }
void PilePresenterModel::setWorkSays(std::optional<kit::FormNotif> says) { workSays_ = std::move(says); }
void PilePresenterModel::setForwardSays(std::optional<kit::FormNotif> says) { forwardSays_ = std::move(says); }

}  // namespace tavilune::app
