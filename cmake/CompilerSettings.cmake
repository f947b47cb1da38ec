# Language level, warnings, ccache and the optional sanitizer builds.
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

# ZORVANE_SANITIZE=ON: AddressSanitizer and UndefinedBehaviorSanitizer on everything. Built with clang, the same
# build also fuzzes: the project's own sources get libFuzzer's coverage instrumentation and tests/fuzz adds the
# fuzz targets, so the framework compiles once for both. ZORVANE_SANITIZE=thread: ThreadSanitizer on everything
# (the framework's own locks must be seen too), for the concurrency tests of tests/threads.
set(ZORVANE_FUZZING OFF)
set(ZORVANE_FUZZ_COVERAGE_FLAGS "")
set(ZORVANE_SANITIZER_FLAGS "")

if(ZORVANE_SANITIZE STREQUAL "thread")
    set(ZORVANE_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(ZORVANE_SANITIZE)
    set(ZORVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(ZORVANE_FUZZING ON)
        set(ZORVANE_FUZZ_COVERAGE_FLAGS -fsanitize=fuzzer-no-link)
    endif()
endif()

if(ZORVANE_SANITIZER_FLAGS)
    add_compile_options(${ZORVANE_SANITIZER_FLAGS})
    add_link_options(${ZORVANE_SANITIZER_FLAGS})
endif()

# Gives the listed sources of the project libFuzzer's coverage instrumentation in the fuzzing build; the
# framework's modules, compiled into the same targets, stay without it.
function(zorvane_instrument_for_fuzzing)
    if(ZORVANE_FUZZ_COVERAGE_FLAGS)
        set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${ZORVANE_FUZZ_COVERAGE_FLAGS})
    endif()
endfunction()
