# The VST3 target compiles the framework's VST3 wrapper with one mend (cmake/patches/, each patch says why). The
# packaged wrapper is copied into the build folder at configure time and patched there; the VST3 target compiles
# that copy in place of the packaged file, and the rest of the framework, the VST2 wrapper included, stays the
# packaged one. A patch that no longer applies (another framework version) stops the configure step: an
# unpatched wrapper is never built.
find_program(ZORVANE_PATCH_PROGRAM patch REQUIRED)

set(ZORVANE_VST3_WRAPPER_PATCH "${PROJECT_SOURCE_DIR}/cmake/patches/vst3-wrapper-private-data-trailer.patch")

# zorvane_use_patched_vst3_wrapper(): call from the folder that defines the plug-in target, after juce_add_plugin.
function(zorvane_use_patched_vst3_wrapper)
    get_target_property(modules_folder juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(client_folder "${modules_folder}/juce_audio_plugin_client")
    set(packaged_unit "${client_folder}/juce_audio_plugin_client_VST3.cpp")
    set(packaged_wrapper "${client_folder}/VST3/juce_VST3_Wrapper.cpp")
    set(work_folder "${CMAKE_BINARY_DIR}/patched-vst3-wrapper")
    set(patched_wrapper "${work_folder}/juce_VST3_Wrapper.cpp")

    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZORVANE_VST3_WRAPPER_PATCH}" "${packaged_wrapper}")

    # The packaged file has CRLF line ends; the patch is kept as plain text with LF ones.
    file(READ "${packaged_wrapper}" wrapper_text)
    string(REPLACE "\r\n" "\n" wrapper_text "${wrapper_text}")
    file(WRITE "${work_folder}/packaged/juce_VST3_Wrapper.cpp" "${wrapper_text}")

    execute_process(
        COMMAND "${ZORVANE_PATCH_PROGRAM}" --batch --forward --fuzz=0 --no-backup-if-mismatch --reject-file=-
            --output=${work_folder}/juce_VST3_Wrapper.cpp.new
            --input=${ZORVANE_VST3_WRAPPER_PATCH}
            "${work_folder}/packaged/juce_VST3_Wrapper.cpp"
        RESULT_VARIABLE patch_result
        OUTPUT_VARIABLE patch_output
        ERROR_VARIABLE patch_output)

    if(NOT patch_result EQUAL 0)
        message(FATAL_ERROR "${ZORVANE_VST3_WRAPPER_PATCH} does not apply to ${packaged_wrapper} "
            "(JUCE ${JUCE_VERSION}):\n${patch_output}")
    endif()

    # The private data is read by source/input/Vst3StateTrailer alone: the wrapper hands no outside bytes to the
    # framework's tree reader, which is slow and memory-hungry on a large well-formed trailer.
    file(READ "${work_folder}/juce_VST3_Wrapper.cpp.new" patched_text)

    if(patched_text MATCHES "ValueTree::read")
        message(FATAL_ERROR "the wrapper patched with ${ZORVANE_VST3_WRAPPER_PATCH} still reads a ValueTree")
    endif()

    # Copied only when it changed, so configuring again rebuilds nothing.
    file(COPY_FILE "${work_folder}/juce_VST3_Wrapper.cpp.new" "${patched_wrapper}" ONLY_IF_DIFFERENT)
    file(REMOVE "${work_folder}/juce_VST3_Wrapper.cpp.new")

    # The wrapper library is an interface library that only the VST3 target links: its sources become that
    # target's. The packaged unit does nothing but include the wrapper, so the patched wrapper replaces it.
    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND sources "${packaged_unit}" position)

    if(position EQUAL -1)
        message(FATAL_ERROR "juce_audio_plugin_client_VST3 no longer compiles ${packaged_unit}")
    endif()

    list(REMOVE_AT sources ${position})
    list(INSERT sources ${position} "${patched_wrapper}")
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${sources}")

    # The wrapper includes its neighbours as "../utility/...": they resolve from the packaged folder.
    set_source_files_properties("${patched_wrapper}" PROPERTIES INCLUDE_DIRECTORIES "${client_folder}/VST3")

    # For zorvane_add_vst3_component_under_test.
    set_property(GLOBAL PROPERTY ZORVANE_PATCHED_VST3_WRAPPER_INCLUDES "${work_folder}" "${client_folder}/VST3")
endfunction()

# zorvane_add_vst3_component_under_test(<target>): compiles tests/support/Vst3ComponentUnderTest, the plug-in as
# the patched wrapper presents it to a host, into a test program, fuzz target or benchmark. The unit includes
# the patched wrapper, so that it carries the target's sanitizers and instrumentation as the project's code
# does. Call from the folder that defines <target>, after zorvane_use_patched_vst3_wrapper.
function(zorvane_add_vst3_component_under_test target)
    set(unit "${PROJECT_SOURCE_DIR}/tests/support/Vst3ComponentUnderTest.cpp")
    get_property(includes GLOBAL PROPERTY ZORVANE_PATCHED_VST3_WRAPPER_INCLUDES)
    target_sources(${target} PRIVATE "${unit}")
    set_source_files_properties("${unit}" PROPERTIES INCLUDE_DIRECTORIES "${includes}")
endfunction()
