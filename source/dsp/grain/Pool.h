// A fixed supply of granules: an active list the renderer plays and a free list the extractor takes from.
#pragma once

#include "dsp/grain/Granule.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Grain
{
class Pool
{
public:
    using ReleasePredicate = std::function<bool (Granule*)>;

    // Allocates every granule once; nothing grows afterwards.
    Pool (int numChannels, int grainsPerChannel);

    // The most recently released granule, fresh and appended to the active list,
    // or nullptr when every granule is in use.
    Granule* acquire();

    void markStarted (Granule* granule);

    // Returns the granule at activeIndex to the free list if the predicate agrees (the last active
    // granule takes its place) and returns true; otherwise only clears its started flag.
    bool release (size_t activeIndex);

    // An empty function restores the default, which always agrees.
    void setReleasePredicate (ReleasePredicate predicate);

    size_t getNumActive() const { return active.size(); }
    Granule* getActive (size_t index) const { return active[index]; }
    size_t getNumFree() const { return free.size(); }
    size_t getCapacity() const { return storage.size(); }

private:
    std::vector<Granule> storage;
    std::vector<Granule*> active;
    std::vector<Granule*> free;
    ReleasePredicate releasePredicate;
};
} // namespace Grain
