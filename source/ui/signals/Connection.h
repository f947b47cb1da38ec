// One slot connected to one signal.
#pragma once

#include "ui/signals/ConnectionBase.h"
#include "ui/signals/ProtoSignal.h"

namespace Signals::Lib
{
/** Owned by its signal alone; refers to the signal's ring and its own link without owning
    either. Disconnecting is final, and destroying the connection disconnects it.
*/
template <typename Signature, typename Collector>
class Connection final : public ConnectionBase
{
public:
    using Signal = ProtoSignal<Signature, Collector>;
    using Link = typename Signal::Link;

    Connection (Signal& signalToUse, const Link* linkToUse) : signal (&signalToUse), link (linkToUse) {}

    Connection (const Connection&) = delete;
    Connection& operator= (const Connection&) = delete;

    ~Connection() override { disconnect(); }

    void disconnect() override
    {
        if (signal == nullptr)
            return;

        // Only a connected link is ever looked for, so it is still alive in the ring.
        signal->unlinkSlot (link);
        signal = nullptr;
    }

    bool isConnected() const { return signal != nullptr; }

private:
    Signal* signal;
    const Link* link;
};
} // namespace Signals::Lib
