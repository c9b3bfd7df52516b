find_package(GTest REQUIRED)
include(GoogleTest)

# zelvano_add_gtest(<name> SOURCES <files...> LIBS <targets...> [QT])
# QT: the suite runs with a QApplication on the offscreen platform (tests/support/QtTestMain.cpp).
function(zelvano_add_gtest name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE zelvano_common ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE zelvano_qttestmain)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
