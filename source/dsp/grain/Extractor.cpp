// The scheduler that records the input and puts new granules into the pool.
#include "dsp/grain/Extractor.h"

namespace Grain
{
void Extractor::setPool (std::shared_ptr<Pool> newPool)
{
    pool = std::move (newPool);
    poolChanged();
}
} // namespace Grain
