# Tests that read files of the source tree (the drawn font) find them here.
target_compile_definitions(mesh3_tests PRIVATE MESH3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
