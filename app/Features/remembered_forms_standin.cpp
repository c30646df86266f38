// The stand-in's rows follow the store's list, one row per record.
#include "app/Features/remembered_forms_standin.h"

#include "kit/Destination/form_memory.h"

namespace tavilune::app {

namespace {

// Turns the store's records into settings rows and keeps them in step: the list is built once at
// construction and rebuilt whole whenever the store reports a change. Calls that edit go to the
// store, and the rows change only through its report.
std::vector<RememberedFormRow> rowsOf(const std::vector<kit::RememberedFormRecord>& records) {
  std::vector<RememberedFormRow> rows;
  rows.reserve(records.size());
  for (const auto& record : records) rows.push_back(RememberedFormsStandIn::rowOf(record));
  return rows;
}

}  // namespace

RememberedFormsStandIn::RememberedFormsStandIn(RememberedFormsStore& store)
    : store_(store), rows_(rowsOf(store.forms().value())) {
  watch_ = store_.forms().changes().connect([this](const auto& records) { rows_ = rowsOf(records); });
}

RememberedFormRow RememberedFormsStandIn::rowOf(const kit::RememberedFormRecord& record) {
  RememberedFormRow row{.id = record.id, .name = record.name, .appName = record.appName,
                        .holds = kit::FormMemory::holds(record)};
  for (const auto& field : record.fields) {
    // A nameless field keeps its place as an empty string, so row.fields lines up with
    // record.fields.
    row.fields.push_back(field.fingerprint.name().value_or(std::string()));
  }
  return row;
}

void RememberedFormsStandIn::rename(const std::string& id, const std::string& name) {
  // Logged before the store acts, so a call that changes nothing is recorded too.
  calls.add("rename", id, name);
  store_.rename(id, name);
}

void RememberedFormsStandIn::forget(const std::string& id) {
  calls.add("forget", id);
  store_.forget(id);
}

void RememberedFormsStandIn::forgetAll() {
  calls.add("forgetAll");
  store_.forgetAll();
}

}  // namespace tavilune::app
