# GoogleTest is built from Debian's source package, so the same framework serves the native
# build and the mingw-w64 cross build (whose tests ctest runs through Wine).
set(AMBERLOW_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${AMBERLOW_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# amberlow_test(NAME SOURCES file... LIBS target...)
# One executable per test group; ctest runs it, through the cross-compiling emulator if any.
function(amberlow_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    amberlow_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_precompile_headers(${name} REUSE_FROM amberlow_test_support)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    # Text drawing leaves fontconfig's process-wide caches behind; every test may draw some,
    # directly or through the plug-in binary and the host it runs.
    set_tests_properties(${name} PROPERTIES TIMEOUT 300
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/toolkit/lsan.supp")
endfunction()
