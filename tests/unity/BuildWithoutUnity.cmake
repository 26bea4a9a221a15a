# Configures the tree with QV_UNITY=OFF and compiles every source of the src/ FOLDERS on its own
# (only their objects: no library they use is compiled).
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
          -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0
          -DQV_UNITY=OFF -DQV_WITH_WEBENGINE=OFF -DBUILD_TESTING=OFF
  OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring without unity failed")
endif()
execute_process(COMMAND ${NINJA} -C ${BINARY_DIR} -t targets all OUTPUT_VARIABLE targets RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "ninja listed no targets")
endif()
list(JOIN FOLDERS "|" alternatives)
string(REGEX MATCHALL "src/(${alternatives})/CMakeFiles/qv_[a-z]+\\.dir/[^:\n]+\\.cpp\\.o" objects "${targets}")
list(LENGTH objects count)
if(count EQUAL 0)
  message(FATAL_ERROR "no objects of ${FOLDERS}")
endif()
message(STATUS "compiling ${count} sources of ${FOLDERS} one at a time")
execute_process(COMMAND ${NINJA} -C ${BINARY_DIR} -j 2 ${objects} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "a source does not compile on its own (see above): include what it uses")
endif()
