# Everything comes from Debian's packages (scripts/install-dependencies.sh installs them).
find_package(nlohmann_json 3 REQUIRED)

if(ZORVANE_WITH_JUCE)
    find_package(JUCE 7.0.5 EXACT CONFIG REQUIRED)
    # The state's XML is read by expat, a conforming parser that reports every malformed input.
    find_package(EXPAT REQUIRED)
    # Debian's fst-dev links pluginterfaces/vst2.x to its own headers.
    juce_set_vst2_sdk_path(/usr/include)
    if(ZORVANE_AAX_SDK_PATH)
        juce_set_aax_sdk_path("${ZORVANE_AAX_SDK_PATH}")
    endif()
endif()

if(ZORVANE_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

if(ZORVANE_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
