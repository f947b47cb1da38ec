// A fixed supply of granules: an active list the renderer plays and a free list the extractor takes from.
#include "dsp/grain/Pool.h"

#include <algorithm>

namespace Grain
{
namespace
{
// The default release predicate ignores the granule and lets every release through.
bool alwaysAgree (Granule*)
{
    return true;
}
} // namespace

// A negative channel or grain count counts as 0, which leaves an empty pool whose acquire returns
// nullptr.
Pool::Pool (int numChannels, int grainsPerChannel) :
    storage (static_cast<size_t> (std::max (0, numChannels) * std::max (0, grainsPerChannel))),
    releasePredicate (alwaysAgree)
{
    // Each granule sits in only one of the two lists at a time, so neither list grows past this
    // reserve.
    active.reserve (storage.size());
    free.reserve (storage.size());

    for (auto& granule : storage)
        free.push_back (&granule);
}

Granule* Pool::acquire()
{
    if (free.empty())
        return nullptr;

    auto* granule = free.back();
    free.pop_back();
    *granule = Granule{};
    active.push_back (granule);
    return granule;
}

void Pool::markStarted (Granule* granule)
{
    granule->started = true;
}

bool Pool::release (size_t activeIndex)
{
    auto* granule = active[activeIndex];

    // A refused granule stays active with started cleared, so the renderer checks its start time
    // again.
    if (!releasePredicate (granule))
    {
        granule->started = false;
        return false;
    }

    free.push_back (granule);
    // The last active granule fills the gap, so the order changes and the caller must look at this
    // index again instead of moving on.
    active[activeIndex] = active.back();
    active.pop_back();
    return true;
}

void Pool::setReleasePredicate (ReleasePredicate predicate)
{
    releasePredicate = predicate ? std::move (predicate) : ReleasePredicate (alwaysAgree);
}
} // namespace Grain
