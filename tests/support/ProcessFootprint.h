// What a stretch of a test costs the whole process: the bytes it read and the growth of its peak memory.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace testing_support
{
/** Measures from its construction. Both counts cover every way of reading and allocating (the
    framework's own buffers come from malloc, which the allocation counter does not see), so a file
    read whole shows here whatever read it.
*/
class ProcessFootprint
{
public:
    ProcessFootprint() : startRead (totalBytesRead()), startPeak (peakResidentBytes()) {}

    // Bytes passed to read system calls by the process since construction (its "rchar").
    std::uint64_t bytesRead() const { return totalBytesRead() - startRead; }

    // How far the process's peak resident memory has risen since construction.
    std::uint64_t peakMemoryGrowth() const { return peakResidentBytes() - startPeak; }

    static std::uint64_t totalBytesRead()
    {
        std::ifstream io ("/proc/self/io");
        std::string key;
        std::uint64_t value = 0;

        while (io >> key >> value)
            if (key == "rchar:")
                return value;

        return 0;
    }

    /** Lowers the process's peak resident memory to what it holds now (Linux's clear_refs), so that a
        footprint made next sees its own peak rather than an earlier, higher one. False where the system does
        not allow it. */
    static bool resetPeak()
    {
        std::ofstream clearRefs ("/proc/self/clear_refs");
        clearRefs << "5";
        clearRefs.close();
        return !clearRefs.fail();
    }

    static std::uint64_t peakResidentBytes()
    {
        rusage usage{};
        getrusage (RUSAGE_SELF, &usage);
        return (std::uint64_t) usage.ru_maxrss * 1024u;
    }

private:
    std::uint64_t startRead, startPeak;
};
} // namespace testing_support
