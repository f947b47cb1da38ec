// The result collectors of the signals.
#pragma once

namespace Signals::Lib
{
/** Runs every slot and keeps no result: the only collector the plug-in's signals use. */
template <typename Result>
struct CollectorDefault;

template <>
struct CollectorDefault<void>
{
    using CollectorResult = void;
};

/** The part of a signal that knows how its collector gathers results; void signals gather none. */
template <typename Collector, typename Signature>
struct CollectorInvocation
{
};
} // namespace Signals::Lib
