// The Flow store's commands that are one engine call each: the reads, and
// the changes, each published as it is made.
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

// These reads go straight to the engine, not to what the store last published. After a change made
// on the engine itself, they can differ from views() and statusView() until the next refresh().
bool PasteFlowStore::isOn() const { return engine_->is_enabled(); }
bool PasteFlowStore::isLocked() const { return engine_->is_locked(); }
bool PasteFlowStore::isFinished() const { return engine_->is_finished(); }
bool PasteFlowStore::wantsPaste() const { return engine_->wants_paste(); }
core::ArmingKind PasteFlowStore::liveArming() const { return engine_->arming(); }
core::FlowStatusView PasteFlowStore::liveStatus() const { return engine_->status(); }
std::uint64_t PasteFlowStore::waitingTextCount() const { return engine_->waiting_text_count(); }
core::SettingsData PasteFlowStore::engineSettings() const { return engine_->settings(); }
std::vector<core::EntryView> PasteFlowStore::liveViews() const { return engine_->all_entries(); }
std::optional<core::FlowEntry> PasteFlowStore::entry(const std::string& id) const {
  return engine_->entry_by_id(id);
}

std::vector<core::RepresentationData> PasteFlowStore::representationsOf(const std::string& id) const {
  return engine_->entry_representations(id);
}
// The limit is handed to the engine in bytes, not characters; nothing is cut or checked here.
std::string PasteFlowStore::searchTextOf(const std::string& id, std::size_t maxBytes) const {
  return engine_->entry_search_text(id, maxBytes);
}
std::optional<core::FitText> PasteFlowStore::fitTextOf(const std::string& id) const {
  return engine_->fit_text(id);
}
// Takes the same id and separator as split(), but as a read outside changing(), so trying out
// separators publishes nothing.
std::vector<std::string> PasteFlowStore::splitPreview(const std::string& id,
                                                      const std::string& separator) const {
  return engine_->split_preview(id, separator);
}
std::vector<core::RepresentationData> PasteFlowStore::payloadOf(const std::string& id) const {
  return engine_->entry_payload(id);
}
// Takes no id: the engine picks the pending entry at the time of the call, so two calls with a
// change between them may answer for different copies.
std::vector<core::RepresentationData> PasteFlowStore::nextRepresentations() const {
  return engine_->pending_entry_representations();
}
std::vector<core::RepresentationData> PasteFlowStore::stash() const { return engine_->stash(); }
// This and the next two reads pass the ids in the order given, without sorting them or dropping
// duplicates here.
core::PasteAllSupportKind PasteFlowStore::selectedSupport(const std::vector<std::string>& ids) const {
  return engine_->paste_selected_supported(ids);
}
std::string PasteFlowStore::selectedText(const std::vector<std::string>& ids) const {
  return engine_->paste_selected_text(ids);
}
std::vector<std::vector<std::uint8_t>> PasteFlowStore::selectedFiles(
    const std::vector<std::string>& ids) const {
  return engine_->paste_selected_file_data(ids);
}

// The changes run inside changing(), which hands the engine to the lambda, refreshes the published
// state and gives back the lambda's result. The refresh does not depend on that result:
// clearFlow() on an empty Flow answers false and still notifies once.
std::optional<core::FlowEventKind> PasteFlowStore::setOn(bool on) {
  return changing([on](core::TaviluneEngine& engine) { return engine.set_enabled(on); });
}
std::optional<core::FlowEventKind> PasteFlowStore::setLocked(bool locked) {
  return changing([locked](core::TaviluneEngine& engine) { return engine.set_locked(locked); });
}
// The lambda returns nothing. The store's plain-text stream reports the value only when it differs
// from the last one, so setting the same value twice is quiet there.
void PasteFlowStore::setPlainText(bool on) {
  changing([on](core::TaviluneEngine& engine) { engine.set_plain_text(on); });
}
void PasteFlowStore::setJoinLines(bool on) {
  changing([on](core::TaviluneEngine& engine) { engine.set_join_lines(on); });
}
// Taken by value, then moved through a reference capture. That holds because the lambda runs
// before changing() returns, while the parameter still exists; a lambda kept for later would be
// left with a dangling reference.
void PasteFlowStore::updateSettings(core::SettingsData settings) {
  changing([&](core::TaviluneEngine& engine) { engine.update_settings(std::move(settings)); });
}

// Opens a paste on the engine without publishing. commitPaste() and releasePaste() both end one
// through finish_paste(), with true or false, and must be given the transaction number of the
// paste they end.
std::optional<core::PasteTicket> PasteFlowStore::beginPaste() { return engine_->begin_paste(); }
std::optional<core::FlowOutcomeKind> PasteFlowStore::commitPaste(std::uint64_t tx) {
  return changing([tx](core::TaviluneEngine& engine) { return engine.finish_paste(tx, true); });
}
// Goes to the engine directly and drops its answer, so giving up a paste causes no refresh, unlike
// commitPaste().
void PasteFlowStore::releasePaste(std::uint64_t tx) { engine_->finish_paste(tx, false); }
std::optional<core::FlowEntry> PasteFlowStore::armRepeat() {
  return changing([](core::TaviluneEngine& engine) { return engine.arm_repeat(); });
}
std::optional<core::FlowEntry> PasteFlowStore::skipNext() {
  return changing([](core::TaviluneEngine& engine) { return engine.skip_next(); });
}
std::optional<core::FlowEntry> PasteFlowStore::stepBack() {
  return changing([](core::TaviluneEngine& engine) { return engine.step_back(); });
}
// Moves past the next copy without taking it out of the views: with a to e waiting, two calls
// leave a and b in the list, now behind, and c next.
core::FlowOutcomeKind PasteFlowStore::consumeNext() {
  return changing([](core::TaviluneEngine& engine) { return engine.consume_next(); });
}
void PasteFlowStore::consumeSelected(std::vector<std::string> ids) {
  changing([&](core::TaviluneEngine& engine) { engine.consume_selected(std::move(ids)); });
}

bool PasteFlowStore::remove(const std::string& id) {
  return changing([&](core::TaviluneEngine& engine) { return engine.remove(id); });
}
bool PasteFlowStore::split(const std::string& id, const std::string& separator) {
  return changing([&](core::TaviluneEngine& engine) { return engine.split_entry(id, separator); });
}
// The target index is passed on unclamped, so any range rule is the engine's.
bool PasteFlowStore::reorder(const std::string& id, std::uint64_t to) {
  return changing([&](core::TaviluneEngine& engine) { return engine.reorder(id, to); });
}
core::MakeNextKind PasteFlowStore::makeNext(const std::string& id) {
  return changing([&](core::TaviluneEngine& engine) { return engine.make_next(id); });
}
bool PasteFlowStore::startOver() {
  return changing([](core::TaviluneEngine& engine) { return engine.start_over(); });
}
bool PasteFlowStore::reverse() {
  return changing([](core::TaviluneEngine& engine) { return engine.reverse_pending(); });
}
void PasteFlowStore::clear() {
  changing([](core::TaviluneEngine& engine) { engine.clear(); });
}
// Captures this for now(): here and in the previous-Flow calls below the engine is given the time
// as an argument, so the store's clock, real or simulated, governs them.
bool PasteFlowStore::clearFlow() {
  return changing([this](core::TaviluneEngine& engine) { return engine.clear_flow(now()); });
}

std::optional<core::PreviousFlowView> PasteFlowStore::previousFlow() const {
  return engine_->previous_flow(now());
}
bool PasteFlowStore::restorePrevious() {
  return changing([this](core::TaviluneEngine& engine) { return engine.restore_previous(now()); });
}
// Called on the engine outside changing(), so the call itself refreshes nothing; the bool is
// handed back for the caller to act on.
bool PasteFlowStore::expirePrevious() { return engine_->expire_previous(now()); }

core::RecordsView PasteFlowStore::records() const { return engine_->records_view(); }
std::optional<core::TableProposal> PasteFlowStore::recordsProposal(const std::string& id) const {
  return engine_->records_proposal(id);
}
core::RecordsKeepKind PasteFlowStore::keepAsRecords(const std::string& id, bool firstRowNames) {
  return changing(
      [&](core::TaviluneEngine& engine) { return engine.records_keep(id, firstRowNames); });
}
bool PasteFlowStore::redoRecord(const std::string& id) {
  return changing([&](core::TaviluneEngine& engine) { return engine.records_redo(id); });
}
bool PasteFlowStore::skipRecord(const std::string& id) {
  return changing([&](core::TaviluneEngine& engine) { return engine.records_skip(id); });
}
core::CopyReadingKind PasteFlowStore::copyReading(const std::string& id) const {
  return engine_->copy_reading(id);
}
core::ItemsKeepKind PasteFlowStore::keepAsItems(const std::string& id) {
  return changing([&](core::TaviluneEngine& engine) { return engine.items_keep(id); });
}
// Despite the verbs in their names, this and copyAllAsOneRow() run outside changing(): they hand
// back the engine's result and publish nothing.
core::ShapedKind PasteFlowStore::pasteAllAs(core::PasteShapeKind shape) const {
  return engine_->paste_all_as(shape);
}
std::optional<core::ShapePreview> PasteFlowStore::shapePreview(core::PasteShapeKind shape) const {
  return engine_->shape_preview(shape);
}
core::ShapedKind PasteFlowStore::copyAllAsOneRow() const { return engine_->copy_all_as_one_row(); }

}  // namespace tavilune::app
