// The heap allocations that one thread makes while it is watched, each with the call stack that asked for it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/** While an AllocationLog lives, every malloc, calloc, realloc and aligned allocation of the thread that created
    it is counted and its call stack kept (up to a few thousand). This program replaces those functions, and the
    plug-in module resolves them from it, so the plug-in's allocations are seen too: those of operator new, which
    takes its memory from malloc, and those of the framework's containers, which call malloc themselves.

    One log at a time. Resolving the stacks to function names reads the modules' symbol tables: do it once the
    watched work is done.
*/
class AllocationLog
{
public:
    AllocationLog();
    ~AllocationLog();

    AllocationLog (const AllocationLog&) = delete;
    AllocationLog& operator= (const AllocationLog&) = delete;

    std::size_t count() const;

    struct Frame
    {
        std::string function; // demangled; "?" when the module has no symbol there
        bool inHostProgram;   // the frame lies in this program, not in the plug-in or a system library
    };

    // The kept stacks, innermost caller first, without the allocation functions themselves.
    std::vector<std::vector<Frame>> getStacks() const;
};
