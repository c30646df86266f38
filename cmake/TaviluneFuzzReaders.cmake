# The files of the upper libraries that the fuzz targets read outside input
# with (see TaviluneBenchAndFuzz.cmake). In a tree with the fuzz targets they
# compile once, with the fuzzer's coverage, in tavilune_fuzz_readers, which
# their own libraries link in their place.
if(TAVILUNE_FUZZ)
  file(GLOB scenario_readers CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/app/Scenario/scenario_*_reading.cpp")
  set(TAVILUNE_FUZZ_READER_SOURCES
    ${scenario_readers}
    "${PROJECT_SOURCE_DIR}/app/Scenario/scenario.cpp"
    "${PROJECT_SOURCE_DIR}/app/Scenario/scenario_line.cpp"
    "${PROJECT_SOURCE_DIR}/app/Scenario/scenario_settings.cpp"
    "${PROJECT_SOURCE_DIR}/app/Scenario/scenario_tokens.cpp"
    "${PROJECT_SOURCE_DIR}/app/Services/flow_session_store.cpp"
    "${PROJECT_SOURCE_DIR}/app/Services/global_shortcut_manager.cpp"
    "${PROJECT_SOURCE_DIR}/app/Services/private_folder.cpp"
    "${PROJECT_SOURCE_DIR}/app/Services/settings_record_fields.cpp"
    "${PROJECT_SOURCE_DIR}/app/Services/settings_store_app_settings.cpp"
    "${PROJECT_SOURCE_DIR}/app/Services/shortcut_key_translator.cpp"
    "${PROJECT_SOURCE_DIR}/app/Shortcuts/chord_names.cpp"
    "${PROJECT_SOURCE_DIR}/app/Shortcuts/shortcut_command.cpp"
    "${PROJECT_SOURCE_DIR}/app/Shortcuts/stored_chord.cpp"
    "${PROJECT_SOURCE_DIR}/kit/Destination/canonical_text.cpp"
    "${PROJECT_SOURCE_DIR}/kit/Destination/destination_field_fingerprint.cpp"
    "${PROJECT_SOURCE_DIR}/kit/Destination/fit_kind.cpp"
    "${PROJECT_SOURCE_DIR}/kit/Destination/remembered_form_record.cpp"
    "${PROJECT_SOURCE_DIR}/kit/Destination/remembered_forms_file.cpp"
    "${PROJECT_SOURCE_DIR}/kit/Diagnostics/journal.cpp"
    "${PROJECT_SOURCE_DIR}/paper/Model/chord.cpp"
    "${PROJECT_SOURCE_DIR}/paper/Model/chord_recorded.cpp"
    "${PROJECT_SOURCE_DIR}/paper/Model/shortcut_action.cpp"
    "${PROJECT_SOURCE_DIR}/ui/visible_text.cpp")
endif()
