# GoogleTest from Debian's sources (or a checkout named by GTEST_SOURCE_DIR), built for the tree's target.
include(CTest)
include(GoogleTest)

set(GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports a false overlap inside GoogleTest's own URL encoder.
    target_compile_options(gtest PRIVATE -Wno-restrict)
endif()

# quintrel_test(NAME SOURCES ... LIBS ... [DESKTOP] [TIMEOUT s])
# DESKTOP: the test shows windows, starts the program or touches the tray, so it must not share the Wine
# desktop with another such test at the same time.
function(quintrel_test name)
    cmake_parse_arguments(T "DESKTOP;CONSOLE" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 60)
    endif()
    set(props TIMEOUT ${T_TIMEOUT})
    if(T_DESKTOP)
        list(APPEND props RESOURCE_LOCK desktop)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
