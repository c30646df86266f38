// Flows for the snapshot tests: one holding every shape the snapshot carries
// (source with and without page, a record, binary bytes, flags, counters, switches).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow/flow_engine.h"
#include "core/testing/copies.h"

namespace tavilune::core::testing {

inline RecordData sample_record() {
  // Filled by position, so the order must follow RecordData's fields. The export shows them as
  // table, row, of, names, fields, next and to_redo.
  return RecordData{"c3c3c3c3", 2, 3, {"Name", "Mail"}, {"x", "y"}, 1, true};
}

// Every value set here appears in kSampleFlowJson, so a change to either needs the same change in
// the other.
inline FlowEngine sample_flow() {
  // Includes 0 and 255, bytes that could not pass through as plain text; they are exported in
  // Base64 as "AAEC/w==".
  const std::uint8_t png[] = {0, 1, 2, 255};
  // The empty page is left out of the export, unlike the first copy's.
  ClipboardEntry record = text_copy("c3", "x\ty", 1700000002).with_source(Source{"a", "b", {}});
  record.record = sample_record();
  std::vector<PlacedCopy> copies = {
      {text_copy("a1", "hello", 1700000000)
           .with_source(Source{"com.example.notes", "Notes", "https://example.com/p"}),
       Place::Behind},
      {ClipboardEntry::with_id("b2", 1700000001, {Representation::make("public.png", png)}),
       Place::Skipped},
      {std::move(record), Place::Waiting},
  };
  FlowList list;
  // The cursor stands at the third copy, the only one waiting. Behind and Skipped both export as
  // consumed, and only the second copy is marked skipped as well.
  list.sequence = FlowSequence(std::move(copies), 2);
  list.pasted_gone = 5;
  list.plain_text = true;
  FlowEngine flow;
  // The two true arguments come out as locked and enabled; the list goes in by move.
  flow.install_loaded_flow(std::move(list), true, true);
  return flow;
}

// The text sample_flow() exports, byte for byte.
inline constexpr std::string_view kSampleFlowJson =
    R"({"version":1,"items":[)"
    R"({"id":"a1","created_at":1700000000,"estimated_size":5,"representations":[)"
    R"({"type_identifier":"public.utf8-plain-text","bytes":"aGVsbG8="}],)"
    R"("source":{"app":"com.example.notes","name":"Notes","page":"https://example.com/p"}},)"
    R"({"id":"b2","created_at":1700000001,"estimated_size":4,"representations":[)"
    R"({"type_identifier":"public.png","bytes":"AAEC/w=="}]},)"
    R"({"id":"c3","created_at":1700000002,"estimated_size":3,"representations":[)"
    R"({"type_identifier":"public.utf8-plain-text","bytes":"eAl5"}],)"
    R"("source":{"app":"a","name":"b"},)"
    R"("record":{"table":"c3c3c3c3","row":2,"of":3,"names":["Name","Mail"],"fields":["x","y"],)"
    R"("next":1,"to_redo":true}}],)"
    R"("consumed":[true,true,false],"skipped":[false,true,false],"cursor":2,)"
    R"("locked":true,"enabled":true,"pasted_gone":5,"plain_text":true})";

}  // namespace tavilune::core::testing
