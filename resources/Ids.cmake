# The ids header as a library of its own: every layer may name ids without linking the resources.
# Included by resources/CMakeLists.txt and by the fuzz project.
add_library(sonabrix_ids INTERFACE)
add_library(Sonabrix::Ids ALIAS sonabrix_ids)
target_include_directories(sonabrix_ids INTERFACE ${CMAKE_CURRENT_LIST_DIR})
