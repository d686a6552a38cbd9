# Environment of every test: the suppressions for Qt's own leaks and, in the ThreadSanitizer
# build, for the reports that Qt's uninstrumented locks and joins cause.
set(QUORVEX_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan-qt.supp")
# Qt 5's test watchdog can miss the end of a test function when its thread is not scheduled
# between one function's end and the next one's start, and then aborts a later function once the
# whole run passes 5 minutes, as a loaded machine's does. CTest's time-out of each test bounds it.
list(APPEND QUORVEX_TEST_ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=3600000")
# Mesa's shader disk cache thread runs at the lowest priority, and closing the X display joins it:
# with every core busy, a process under Xvfb then waits seconds at its end for a thread that gets no
# processor time.
list(APPEND QUORVEX_TEST_ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true")
if(QUORVEX_TSAN)
    list(APPEND QUORVEX_TEST_ENVIRONMENT
         "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan-qt.supp:second_deadlock_stack=1")
endif()

# quorvex_test_environment(<tests...>): adds that environment; the helpers below call it, a test
# registered with a plain add_test calls it itself.
function(quorvex_test_environment)
    foreach(test ${ARGN})
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${QUORVEX_TEST_ENVIRONMENT})
    endforeach()
endfunction()

# quorvex_gtest(NAME <ctest name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One executable per unit, registered with CTest under the unit's name. Its main (tests/support)
# ends with 77 when every case that ran was skipped, so CTest counts the unit skipped, not passed.
function(quorvex_gtest)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(test_${T_NAME} ${T_SOURCES})
    target_link_libraries(test_${T_NAME} PRIVATE ${T_LIBS} quorvex_gtest_main Threads::Threads)
    add_test(NAME ${T_NAME} COMMAND test_${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
    quorvex_test_environment(${T_NAME})
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()

# quorvex_qtest(NAME <ctest name> SOURCES <files...> LIBS <targets...>)
# Widget tests run on the offscreen platform (whose own leaks the sanitizer build ignores).
function(quorvex_qtest)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(test_${T_NAME} ${T_SOURCES})
    set_target_properties(test_${T_NAME} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    target_link_libraries(test_${T_NAME} PRIVATE ${T_LIBS} Qt5::Test Threads::Threads)
    add_test(NAME ${T_NAME} COMMAND test_${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    quorvex_test_environment(${T_NAME})
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt.
function(quorvex_add_subdirs)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# quorvex_netns_test(NAME <ctest name> [FLEET <file>] [SEGMENTS 2] COMMAND <program> [<args>...])
# For tests that send discovery or broadcast datagrams: the simulated cameras of FLEET (one camera
# per line, simcam key=value settings) run in the camera namespace of tests/netns, COMMAND in its
# tool namespace, both behind the guard; afterwards the namespaces must be gone. SEGMENTS 2 adds a
# second tool-side card (10.78.0.1 and 10.78.0.11) with the cameras of 10.78.0.0/24 behind it.
# Label netns; skipped (77) without root.
function(quorvex_netns_test)
    cmake_parse_arguments(T "" "NAME;FLEET;SEGMENTS" "COMMAND" ${ARGN})
    if(NOT T_FLEET)
        set(T_FLEET -)
    endif()
    set(netns ${PROJECT_SOURCE_DIR}/tests/netns)
    add_test(NAME ${T_NAME}
             COMMAND bash ${netns}/run_isolated.sh ${netns}/with_cameras.sh $<TARGET_FILE:netns_guard>
                     $<TARGET_FILE:simcam_exe> ${T_FLEET} ${T_COMMAND})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 LABELS netns)
    quorvex_test_environment(${T_NAME})
    if(T_SEGMENTS)
        set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT QVX_NETNS_SEGMENTS=${T_SEGMENTS})
    endif()
endfunction()
