# What each fuzz target links, shared by the libFuzzer build (tests/fuzz/CMakeLists.txt) and the
# replay tests (tests/CMakeLists.txt). Most targets need only the core; the settings-file target
# also takes the settings store over wxFileConfig (wxBase only, no display).
function(tolvarine_fuzz_target_links target name)
  target_link_libraries(${target} PRIVATE tolvarine_core)
  if(name STREQUAL "fuzz_settings_file")
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/app/gui/WxSettingsStore.cpp)
    target_link_libraries(${target} PRIVATE tolvarine_wx)
  endif()
endfunction()
