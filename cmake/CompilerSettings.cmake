# Language level, warnings, ccache and the optional sanitizer build.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(ZORVANE_CCACHE ccache)
if(ZORVANE_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${ZORVANE_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${ZORVANE_CCACHE}")
endif()

# Warnings for the project's own code only (the framework's modules get none of these).
add_library(zorvane_warnings INTERFACE)
target_compile_options(zorvane_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)

if(ZORVANE_SANITIZE)
    set(ZORVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${ZORVANE_SANITIZER_FLAGS})
    add_link_options(${ZORVANE_SANITIZER_FLAGS})
endif()
