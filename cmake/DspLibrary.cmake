# The signal-processing library: plain C++, no framework, so it builds and tests on its own.
file(GLOB_RECURSE ZORVANE_DSP_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/source/dsp/*.cpp"
    "${PROJECT_SOURCE_DIR}/source/dsp/*.h")

add_library(zorvane_dsp STATIC ${ZORVANE_DSP_SOURCES})
target_include_directories(zorvane_dsp PUBLIC "${PROJECT_SOURCE_DIR}/source")
target_link_libraries(zorvane_dsp PRIVATE zorvane_warnings)
zorvane_instrument_for_fuzzing(${ZORVANE_DSP_SOURCES})
