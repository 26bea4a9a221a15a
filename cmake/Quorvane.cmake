# Shared build rules for Quorvane targets.

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
set(QV_DEFINES QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
               QT_NO_FOREACH QT_DISABLE_DEPRECATED_BEFORE=0x060000)
set(QV_TRANSLATION_LANGUAGES zh_Hant en ja ko)

# qv_library(<name> SOURCES ... DEPENDS ...)
# A static library from one src/ folder. Headers are included as "<folder>/Header.h".
function(qv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_compile_definitions(${name} PUBLIC ${QV_DEFINES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  target_precompile_headers(${name} PRIVATE <QtCore/QtCore>)
  qv_translations(${name})
endfunction()

# Translations of one folder: src/i18n/<folder>_<lang>.ts, compiled and embedded under :/i18n.
# Each language's files are loaded together at run time (see platform/LanguagePreferences).
function(qv_translations target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(ts_files)
  foreach(lang ${QV_TRANSLATION_LANGUAGES})
    set(ts ${PROJECT_SOURCE_DIR}/src/i18n/${folder}_${lang}.ts)
    if(EXISTS ${ts})
      list(APPEND ts_files ${ts})
    endif()
  endforeach()
  if(ts_files)
    qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files)
    qt_add_resources(${target} "${target}_i18n" PREFIX "/i18n" BASE ${CMAKE_CURRENT_BINARY_DIR}
                     FILES ${qm_files})
  endif()
endfunction()

# qv_test_suite(<name> SOURCES ... DEPENDS ... [BACKEND])
# One test executable per folder, registered with CTest. BACKEND marks tests that need the
# local backend stand-in (brought up once per run by the "backend" fixture).
function(qv_test_suite name)
  cmake_parse_arguments(ARG "BACKEND" "TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} qv_testmain GTest::gtest GTest::gmock Qt6::Test)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_BACKEND)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED backend)
  endif()
endfunction()

# qv_benchmark(<name> SOURCES ... DEPENDS ...): built with the tests, run by hand or scripts/bench.
function(qv_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
endfunction()
