# The environment of one test: a home with config, data and runtime folders of its own under
# the build folder, a fixed language, where the test sources and the built programs are, and
# the sanitizers' options. Sets TEST_ENVIRONMENT in the caller to the list of assignments.
function(horalog_test_environment name)
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${home}/config ${home}/data ${home}/runtime)
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(environment
    XDG_CONFIG_HOME=${home}/config XDG_DATA_HOME=${home}/data XDG_RUNTIME_DIR=${home}/runtime
    HOME=${home} LANG=C.UTF-8 LC_ALL=C.UTF-8
    HORALOG_TEST_SOURCE=${CMAKE_SOURCE_DIR}/tests HORALOG_BIN=${CMAKE_BINARY_DIR}/bin)
  if(HORALOG_SANITIZE)
    list(APPEND environment
      LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp
      UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1)
  endif()
  set(TEST_ENVIRONMENT ${environment} PARENT_SCOPE)
endfunction()

# horalog_add_test(NAME name SOURCES ... LIBS ... [GUI] [XSERVER])
#
# Every test program is hermetic: its own config and data folders, a fixed language, and the
# offscreen platform, so that the tests can run in parallel and never touch the user's
# settings. GUI tests get a QApplication from the shared test main; XSERVER tests start an
# Xvfb of their own through tests/support/with-xvfb. The tests' shared helpers
# (tests/support) are on the include path.
function(horalog_add_test)
  cmake_parse_arguments(T "GUI;XSERVER" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE horalog_test_main_gui)
  else()
    target_link_libraries(${T_NAME} PRIVATE horalog_test_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} horalog_common GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  if(T_XSERVER)
    add_test(NAME ${T_NAME}
      COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-xvfb $<TARGET_FILE:${T_NAME}>)
    set(platform xcb)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(platform offscreen)
  endif()
  horalog_test_environment(${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "${TEST_ENVIRONMENT};QT_QPA_PLATFORM=${platform}" TIMEOUT 600)
endfunction()

# horalog_add_script_test(NAME name COMMAND command args... [TIMEOUT seconds] [SKIPPABLE]
#                         [LABELS label...] [ENVIRONMENT NAME=VALUE...] [PROPERTIES ...])
#
# An end-to-end test run by a script (or any command): the same hermetic home, language and
# paths as a test program, without a Qt platform of its own (scripts choose theirs). TIMEOUT
# is 60 s unless given. SKIPPABLE: the script ends with 77 when what it needs is missing (a
# compositor, root, a tool) and ctest reports it skipped; without it a 77 fails, as it must
# where a tool uses that code for a fault (libFuzzer reports a crash so). Every script test has
# the label "script" besides LABELS (`ctest -LE script` runs the test programs alone).
# PROPERTIES are passed on to set_tests_properties (fixtures, locks, processors).
function(horalog_add_script_test)
  cmake_parse_arguments(T "SKIPPABLE" "NAME;TIMEOUT" "COMMAND;LABELS;ENVIRONMENT;PROPERTIES"
    ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
  horalog_test_environment(${T_NAME})
  list(APPEND TEST_ENVIRONMENT ${T_ENVIRONMENT})
  set(labels script ${T_LABELS})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "${TEST_ENVIRONMENT}" TIMEOUT ${T_TIMEOUT} LABELS "${labels}")
  if(T_SKIPPABLE)
    set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  if(T_PROPERTIES)
    set_tests_properties(${T_NAME} PROPERTIES ${T_PROPERTIES})
  endif()
endfunction()
