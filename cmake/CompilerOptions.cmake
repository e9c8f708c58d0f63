set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

include_directories(${PROJECT_SOURCE_DIR})

# A fused multiply-add rounds differently, and only some processors have one: battles would diverge.
add_compile_options(-ffp-contract=off)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 sees impossible overlaps inside its own std::string.
    add_compile_options(-Wno-restrict)
endif()

if(HEXFRONT_SANITIZERS)
    add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
                        -fsanitize=${HEXFRONT_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${HEXFRONT_SANITIZERS})
endif()
