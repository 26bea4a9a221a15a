# Shared build rules for Quorvane targets.

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Wno-subobject-linkage)
set(QV_DEFINES QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
               QT_NO_FOREACH QT_DISABLE_DEPRECATED_BEFORE=0x060000)
set(QV_TRANSLATION_LANGUAGES zh_Hant en ja ko)

# Batched compilation: each target's sources are compiled QV_UNITY_BATCH at a time through
# generated files that include them by their path under the source tree, so the generated files
# are the same in every clone and the compiler cache serves one clone from another.
option(QV_UNITY "Compile each target's sources in batches" ON)
set(QV_UNITY_BATCH 8 CACHE STRING "Sources per batch")

function(qv_unity target)
  if(NOT QV_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batch)
  set(batches)
  set(extra_headers)
  foreach(src ${sources})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT abs MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    if(rel MATCHES "^\\.\\.")
      continue()
    endif()
    # The moc scan finds a source's header by the source; keep the header in view without it.
    string(REGEX REPLACE "\\.cpp$" ".h" header ${abs})
    if(EXISTS ${header})
      list(APPEND extra_headers ${header})
    endif()
    set_source_files_properties(${abs} PROPERTIES HEADER_FILE_ONLY ON)
    list(APPEND batch "#include \"${rel}\"")
    list(LENGTH batch n)
    if(n EQUAL QV_UNITY_BATCH)
      list(JOIN batch "\n" text)
      list(APPEND batches "${text}")
      set(batch)
    endif()
  endforeach()
  if(batch)
    list(JOIN batch "\n" text)
    list(APPEND batches "${text}")
  endif()
  set(index 0)
  set(unity_sources)
  foreach(text IN LISTS batches)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/qv_unity/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}\n" @ONLY)
    list(APPEND unity_sources ${file})
    math(EXPR index "${index} + 1")
  endforeach()
  target_sources(${target} PRIVATE ${unity_sources} ${extra_headers})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# qv_library(<name> SOURCES ... DEPENDS ...)
# A static library from one src/ folder. Headers are included as "<folder>/Header.h".
function(qv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_compile_definitions(${name} PUBLIC ${QV_DEFINES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  qv_unity(${name})
  qv_translations(${name})
endfunction()

# Translations: the .ts files of every folder (src/i18n/<folder>_<lang>.ts) compiled into one file
# per language, :/i18n/quorvane_<lang>.qm in qv_i18n, which every library links; a language then
# installs one translator (platform/LanguagePreferences installs every file of the language). A
# text that two folders translate takes the later folder's translation (by name), as installing
# the folders' own files in name order did: lrelease keeps the first of duplicates, so the files go
# in reverse name order. Folders whose code also reads its own files by name keep them embedded
# (QV_TRANSLATIONS_READ_BY_NAME); "quorvane" sorts after those, so the merged file answers first.
set(QV_TRANSLATIONS_READ_BY_NAME import)
function(qv_merged_translations)
  set(qm_files)
  foreach(lang ${QV_TRANSLATION_LANGUAGES})
    file(GLOB ts_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/i18n/*_${lang}.ts)
    list(SORT ts_files)
    list(REVERSE ts_files)
    set(qm ${CMAKE_BINARY_DIR}/i18n/quorvane_${lang}.qm)
    add_custom_command(OUTPUT ${qm}
                       COMMAND Qt6::lrelease -silent ${ts_files} -qm ${qm}
                       DEPENDS ${ts_files} Qt6::lrelease VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  set_source_files_properties(${qm_files} PROPERTIES GENERATED TRUE)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/i18n/qv_i18n.cpp CONTENT "// The merged translations: resources only.\n")
  add_library(qv_i18n STATIC ${CMAKE_BINARY_DIR}/i18n/qv_i18n.cpp)
  qt_add_resources(qv_i18n qv_i18n_merged PREFIX "/i18n" BASE ${CMAKE_BINARY_DIR}/i18n FILES ${qm_files})
endfunction()
qv_merged_translations()

function(qv_translations target)
  target_link_libraries(${target} PUBLIC qv_i18n)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT folder IN_LIST QV_TRANSLATIONS_READ_BY_NAME)
    return()
  endif()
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

# qv_test_suite(<name> SOURCES ... DEPENDS ... [BACKEND] [SCREENREADER] [DISPLAYS x11 wayland])
# One test executable per folder, registered with CTest. BACKEND marks tests that need the
# local backend stand-in (brought up once per run by the "backend" fixture). SCREENREADER runs the
# suite on a private display and accessibility bus, read by the screen-reader probe.
function(qv_test_suite name)
  cmake_parse_arguments(ARG "BACKEND;SCREENREADER" "TIMEOUT" "SOURCES;DEPENDS;DISPLAYS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} qv_testmain GTest::gtest GTest::gmock Qt6::Test)
  qv_unity(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Tests named "...OnDisplay..." run only on the real displays of DISPLAYS (x11: a bare X server,
  # wayland: Weston), each a run of its own at 1x and one at 2x (common/TestDisplay.h).
  if(ARG_DISPLAYS)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-*OnDisplay*)
    foreach(display ${ARG_DISPLAYS})
      foreach(scaled ${display} ${display}-2x)
        string(REPLACE "-" "_" run ${name}_${scaled})
        add_test(NAME ${run} COMMAND ${name} --gtest_filter=*OnDisplay*)
        set_tests_properties(${run} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
          ENVIRONMENT "QV_TEST_DISPLAY=${scaled};QV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
      endforeach()
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_BACKEND)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED backend)
  endif()
  if(ARG_SCREENREADER)
    add_dependencies(${name} qv-screenreader-probe)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT
      "QV_SCREENREADER=1;QV_SCREENREADER_PROBE=$<TARGET_FILE:qv-screenreader-probe>;QV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# qv_benchmark(<name> SOURCES ... DEPENDS ...): built with the tests, run by hand or scripts/bench.
function(qv_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
  qv_unity(${name})
endfunction()
