# Shared build settings for every Ostrel target.

# Warnings we hold every target to; the CI preset turns them into errors.
function(ostrel_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual)
  if(OSTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every test runs offscreen, in UTC and a UTF-8 C locale, whatever the shell that starts CTest says.
set(OSTREL_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LC_ALL=C.UTF-8;LANG=C.UTF-8")
# In the sanitizer build the leak check leaves out what system libraries leak by themselves (see the file), and
# undefined behaviour is reported with the stack where it happened; here rather than in a test preset, so that
# it holds however CTest is started. Allocations record only their allocating call, so that a library's
# suppression cannot cover a leak of ours made below one of its frames (the file says more); to see the callers
# of an object a report names, run the test by hand with a larger malloc_context_size.
if(OSTREL_SANITIZE)
  # The sanitizers split their options at blanks and colons: the file's path is quoted, so a checkout whose path
  # holds either still finds it (with whichever quote the path does not hold).
  set(lsan_suppressions "${CMAKE_CURRENT_LIST_DIR}/lsan-system-libraries.supp")
  if(lsan_suppressions MATCHES "\"")
    set(lsan_suppressions "'${lsan_suppressions}'")
  else()
    set(lsan_suppressions "\"${lsan_suppressions}\"")
  endif()
  list(APPEND OSTREL_TEST_ENVIRONMENT
    "ASAN_OPTIONS=malloc_context_size=2"
    "LSAN_OPTIONS=suppressions=${lsan_suppressions}:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1")
endif()

# Each test gets a home of its own under the build tree: Qt's test mode still writes below $HOME
# (~/.qttest) and the XDG folders, and a test must leave nothing in the home of whoever runs it.
# The GoogleTest and Qt Quick Test mains go further and move into a temporary folder of their own,
# removed when they end (tests/common/TestHome.h); this one serves the commands CTest runs directly
# (the self-test, --version, --help).
set(OSTREL_TEST_HOME_ROOT "${CMAKE_BINARY_DIR}/test-home")

# ostrel_test_environment(<out-variable> <test name>)
# The environment of one test: OSTREL_TEST_ENVIRONMENT and the test's own home and XDG folders.
function(ostrel_test_environment out name)
  set(home "${OSTREL_TEST_HOME_ROOT}/${name}")
  # Qt warns about a runtime folder that is missing (it makes only the last level) or not 0700, and
  # the self-test fails on any warning; so it is made here, with those permissions.
  file(MAKE_DIRECTORY "${home}/runtime")
  file(CHMOD "${home}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${out}
    "${OSTREL_TEST_ENVIRONMENT};HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share"
    "XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/runtime"
    PARENT_SCOPE)
endfunction()

# ostrel_add_test(<name> LABELS ... [TIMEOUT <seconds>] [RUN_SERIAL] COMMAND <command> [args...])
# Registers a command with CTest, with its labels, a timeout (default 300 s, three times as long in the sanitizer
# build) and the test environment.
function(ostrel_add_test name)
  cmake_parse_arguments(ARG "RUN_SERIAL" "TIMEOUT" "LABELS;COMMAND" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # The sanitizer build runs two to three times slower, more on a busy machine; its tests get three times longer.
  if(OSTREL_SANITIZE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  ostrel_test_environment(environment ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABELS}"
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${environment}")
  if(ARG_RUN_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# ostrel_add_gtest(<name> SOURCES ... LIBS ... [LABELS ...] [GUI])
# One GoogleTest executable registered with CTest as a single test, so a
# suite's QCoreApplication lives once per run. GUI links the main that makes a
# QGuiApplication (offscreen in tests) instead of a QCoreApplication.
function(ostrel_add_gtest name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE ostrel_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE ostrel_test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    OSTREL_FIXTURES_DIR="${OSTREL_FIXTURES_DIR}"
    OSTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  ostrel_set_warnings(${name})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  ostrel_add_test(${name} LABELS ${ARG_LABELS} TIMEOUT "${ARG_TIMEOUT}" COMMAND ${name})
endfunction()

# ostrel_add_qml_test(<name> DIR <folder of tst_*.qml> PLUGINS <QML plugin classes>... [LIBS ...] [SETUP <source>])
# A Qt Quick Test executable over the tst_*.qml files of DIR, labelled qml. PLUGINS names the static
# QML plugins the tests import (e.g. Ostrel_PlatformPlugin); LIBS the libraries and plugin targets.
# SETUP names a source that defines `void ostrelQmlTestSetup(QQmlEngine *)`, run when the engine is made
# (for example to install the services a screen reads); without it the set-up does nothing.
function(ostrel_add_qml_test name)
  cmake_parse_arguments(ARG "" "DIR;SETUP" "PLUGINS;LIBS" ${ARGN})
  set(imports "#include <QtQml/qqmlextensionplugin.h>\n")
  foreach(plugin IN LISTS ARG_PLUGINS)
    string(APPEND imports "Q_IMPORT_QML_PLUGIN(${plugin})\n")
  endforeach()
  set(setup_source ${ARG_SETUP})
  if(NOT ARG_SETUP)
    string(APPEND imports "class QQmlEngine;\nvoid ostrelQmlTestSetup(QQmlEngine *) { }\n")
  endif()
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_plugins.cpp CONTENT "${imports}")
  find_package(Qt6 REQUIRED COMPONENTS QuickTest)
  qt_add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/common/QmlTestMain.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/${name}_plugins.cpp ${setup_source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::QuickTest Qt6::QuickControls2)
  target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${ARG_DIR}")
  ostrel_set_warnings(${name})
  ostrel_add_test(${name} LABELS qml COMMAND ${name})
endfunction()

# ostrel_add_translations(<target> <ts files>...)
# ID-based tables (the ids are the snake_case keys) compiled to .qm and embedded
# as :/i18n/<name>.qm, where the localisation service finds every library's
# tables for the current language.
function(ostrel_add_translations target)
  qt_add_lrelease(${target} TS_FILES ${ARGN} OPTIONS -idbased QM_FILES_OUTPUT_VARIABLE qm_files)
  qt_add_resources(${target} "${target}_translations" PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${qm_files})
endfunction()
