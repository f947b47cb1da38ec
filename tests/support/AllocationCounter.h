// Counts heap allocations made by the current thread while a scope is open.
#pragma once

#include <cstddef>

namespace testing_support
{
// While an AllocationCounter lives, every global operator new on its thread is counted.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    std::size_t count() const;

private:
    std::size_t startCount;
    bool wasCounting;
};
} // namespace testing_support
