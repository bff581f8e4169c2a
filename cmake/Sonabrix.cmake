# A static library of one source folder, from the sources listed, linked by its alias
# Sonabrix::<alias>. Its own sources see its folder; its users see only the headers listed after
# INTERFACE, through headers of the same names in the build tree that forward to them, and the
# libraries it links PUBLIC. A header of the folder not listed stays its own.
function(sonabrix_library name alias)
    cmake_parse_arguments(ARG "" "" "INTERFACE" ${ARGN})
    add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
    add_library(Sonabrix::${alias} ALIAS ${name})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    sonabrix_forward_headers(${name} ${CMAKE_CURRENT_BINARY_DIR}/interface ${ARG_INTERFACE})
endfunction()

# Writes into directory a header for each header named that includes the folder's own by its
# full path, removes any other header left there by an earlier list, and gives target's users
# the directory. Only a changed header is written again, so that nothing is rebuilt for nothing.
function(sonabrix_forward_headers target directory)
    file(GLOB old ${directory}/*)
    foreach(header ${ARGN})
        list(REMOVE_ITEM old ${directory}/${header})
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
            message(FATAL_ERROR "${target}: the interface header ${header} is not in ${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
        file(CONFIGURE OUTPUT ${directory}/${header}
            CONTENT "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n")
    endforeach()
    if(old)
        file(REMOVE ${old})
    endif()
    target_include_directories(${target} INTERFACE ${directory})
endfunction()

# The test program of one test folder, from the SOURCES listed, each of its tests registered
# with CTest under the label "unit". It sees its own folder, Sonabrix::TestSupport and what the
# LIBRARIES it links give their users; INTERNALS are libraries it links whose own folders it
# sees whole, for the tests of their parts. QT: a widget test program, whose one QApplication our
# own entry makes.
function(sonabrix_test_program name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBRARIES;INTERNALS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(library ${ARG_INTERNALS})
        get_target_property(folder ${library} SOURCE_DIR)
        target_include_directories(${name} PRIVATE ${folder})
    endforeach()
    target_link_libraries(${name} PRIVATE ${ARG_INTERNALS} ${ARG_LIBRARIES} Sonabrix::TestSupport
                                          GTest::gtest GTest::gmock)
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

# A check of the table of libraries, registered with CTest under the label "layers": a source
# compiled with the include directories and definitions of target's own sources, which includes
# first a header target may include and then one it may not. It passes when the compiler finds
# the first without complaint and can't find the second.
function(sonabrix_forbidden_include target allowed forbidden)
    get_target_property(real ${target} ALIASED_TARGET)
    if(NOT real)
        set(real ${target})
    endif()
    string(REPLACE "Sonabrix::" "" shown ${target})
    string(MAKE_C_IDENTIFIER "${real}_includes_${forbidden}" probe)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layers/${probe}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${allowed}\"\n#include \"${forbidden}\"\n")
    add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${source})
    set_target_properties(${probe} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_include_directories(${probe} PRIVATE $<TARGET_PROPERTY:${real},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${probe} PRIVATE $<TARGET_PROPERTY:${real},COMPILE_DEFINITIONS>)
    add_test(NAME layers.${shown}.${forbidden}
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
    # Builds in the one build tree run one at a time.
    set_tests_properties(layers.${shown}.${forbidden} PROPERTIES
        LABELS layers
        PASS_REGULAR_EXPRESSION "${forbidden}: No such file or directory"
        FAIL_REGULAR_EXPRESSION ":[0-9]+: error: "
        RESOURCE_LOCK sonabrix_build_tree)
endfunction()
