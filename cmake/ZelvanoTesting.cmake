find_package(GTest REQUIRED)

# Qt Test defines the folders of each program's sources and build for QFINDTESTDATA, which no
# test uses; those definitions differ between folders and would void the shared precompiled
# header everywhere but in its own folder.
get_target_property(qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${qt_test_definitions}")

# Every test program runs offscreen, in a fixed locale. The screen's ratio and the like are
# added per entry.
set(ZELVANO_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")

# zelvano_setup_test_targets(<folder>): every program and library defined under <folder> is
# compiled with the shared test header, and in the optimised build without optimisation or
# debug information: the code under test is optimised as shipped, while the test code's own
# optimisation cost more compile time than its runs would ever save.
# A precompiled header is only valid with the same code model and flags: the libraries'
# -fPIC would not match the programs' -fPIE, so all of them take the compiler's default.
function(zelvano_setup_test_targets folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY")
            continue()
        endif()
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0 -g0>)
        if(NOT target STREQUAL zelvano_testpch)
            target_precompile_headers(${target} REUSE_FROM zelvano_testpch)
            target_link_libraries(${target} PRIVATE zelvano_testpch)
        endif()
    endforeach()
    get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS folders)
        zelvano_setup_test_targets(${sub})
    endforeach()
endfunction()

# zelvano_add_gtest(<name> SOURCES <files...> LIBS <targets...> [QT] [TIMEOUT <seconds>])
# One CTest entry per program, so that the program starts once (one QApplication, one CUPS
# scheduler); `<program> --gtest_filter=...` picks single cases.
# QT: the suite runs with a QApplication on the offscreen platform (tests/support/QtTestMain.cpp).
function(zelvano_add_gtest name)
    cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE zelvano_common ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE zelvano_qttestmain)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    zelvano_register_gtest(${name} ${name} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# zelvano_register_gtest(<test name> <program> [TIMEOUT <seconds>] [ENVIRONMENT <var=value...>]
#                        [ARGS <arguments...>])
# Registers a GoogleTest program (or a slice of it, through ARGS) as one CTest entry.
function(zelvano_register_gtest test program)
    cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT;ARGS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    # The sanitizer build runs several times slower.
    if(ZELVANO_SANITIZE)
        math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
    endif()
    add_test(NAME ${test} COMMAND ${program} --gtest_brief=1 ${ARG_ARGS})
    set_tests_properties(${test} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${ZELVANO_TEST_ENVIRONMENT};${ARG_ENVIRONMENT}")
endfunction()
