# A static library of one source folder, from the sources listed. Its users see that folder's
# headers and no other; they link it by its alias, Sonabrix::<alias>.
function(sonabrix_library name alias)
    add_library(${name} STATIC ${ARGN})
    add_library(Sonabrix::${alias} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# The test program of one test folder, from the sources listed, each of its tests registered
# with CTest under the label "unit". QT: a widget test program, whose one QApplication our own
# entry makes.
function(sonabrix_test_program name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Sonabrix::TestSupport GTest::gtest
                                          GTest::gmock)
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE Sonabrix::QtTestMain Qt6::Widgets Qt6::Test)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES)
endfunction()
