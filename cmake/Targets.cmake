# A folder is a target: these functions take every .cpp file below it, so adding a file needs no edit here.

# Lists the sources below a folder, except those of subfolders that have a CMakeLists.txt of their own.
function(hexfront_sources result folder)
    cmake_path(ABSOLUTE_PATH folder NORMALIZE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${folder}/*/CMakeLists.txt)
    foreach(listFile IN LISTS nested)
        cmake_path(GET listFile PARENT_PATH subfolder)
        file(GLOB_RECURSE foreign ${subfolder}/*.cpp)
        list(REMOVE_ITEM sources ${foreign})
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# hexfront_library(<name> [PUBLIC <libraries>] [PRIVATE <libraries>]): the current folder as a static library.
function(hexfront_library name)
    hexfront_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} ${ARGN})
endfunction()

# hexfront_program(<name> <libraries>): the current folder's Main.cpp as a program.
function(hexfront_program name)
    add_executable(${name} Main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# hexfront_tests(<folder> <libraries>): tests/<folder> as the program <folder>_tests.
function(hexfront_tests folder)
    hexfront_sources(sources ${folder})
    if(NOT sources)
        return()
    endif()
    add_executable(${folder}_tests ${sources})
    target_link_libraries(${folder}_tests PRIVATE ${ARGN} test_support GTest::gtest_main)
    gtest_discover_tests(${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX ${folder}.
                         NO_PRETTY_VALUES PROPERTIES TIMEOUT 900)
endfunction()

# hexfront_benchmark(<folder> <libraries>): bench/<folder> as the program <folder>_bench, which `./run bench` runs.
function(hexfront_benchmark folder)
    hexfront_sources(sources ${folder})
    if(NOT sources)
        return()
    endif()
    add_executable(${folder}_bench EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(${folder}_bench PRIVATE ${ARGN} bench_support benchmark::benchmark_main)
    add_dependencies(benchmarks ${folder}_bench)
endfunction()

# hexfront_fuzzer(<Name> <libraries>): fuzz/<Name>Fuzzer.cpp as the program <Name>_fuzzer, which `./run fuzz` runs.
function(hexfront_fuzzer name)
    add_executable(${name}_fuzzer ${name}Fuzzer.cpp)
    target_link_libraries(${name}_fuzzer PRIVATE ${ARGN} -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name}_fuzzer)
endfunction()

# Under sanitizers, optimising the current folder would cost more time than its tests could win back.
macro(hexfront_skip_optimization_in_tests)
    if(HEXFRONT_SANITIZERS)
        add_compile_options(-O0)
    endif()
endmacro()
