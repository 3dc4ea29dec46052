# numerelle_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; every test case becomes a CTest test.
# Widgets run on the offscreen platform so the suite needs no display.
function(numerelle_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        # No test reads or changes the presets of the user who runs it.
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANGUAGE=zh_CN;XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/tests/no-user-config")
endfunction()
