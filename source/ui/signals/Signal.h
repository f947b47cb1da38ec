// A notification that calls its connected slots in connection order.
#pragma once

#include "ui/signals/Collector.h"
#include "ui/signals/Connection.h"
#include "ui/signals/ProtoSignal.h"
#include "ui/signals/Trackable.h"

#include <memory>
#include <vector>

namespace Signals
{
template <typename Signature, typename Collector = Lib::CollectorDefault<void>>
class Signal;

/** Owns its slots and, as their only strong owner, its connections: destroying the signal
    ends them all. Slots are member functions of Trackable receivers (see Signals::connect);
    a receiver's destruction ends its own connections.

    A slot may connect, disconnect or destroy receivers of the signal that calls it, its own
    included; it must not destroy the signal itself.
*/
template <typename Collector, typename... Args>
class Signal<void (Args...), Collector> : public Lib::ProtoSignal<void (Args...), Collector>,
                                          public Lib::CollectorInvocation<Collector, void (Args...)>
{
public:
    using Function = std::function<void (Args...)>;
    using Connection = Lib::Connection<void (Args...), Collector>;

    /** An initial function, when given, runs first in every emission and cannot be disconnected. */
    explicit Signal (const Function& initialFunction = nullptr)
    {
        if (initialFunction != nullptr)
        {
            this->ensureRing();
            this->ring->function = initialFunction;
        }
    }

    // Connections are released while the ring is still whole; the ring goes after them.
    virtual ~Signal() = default;

    Signal (const Signal&) = delete;
    Signal& operator= (const Signal&) = delete;

    void emit (Args... args) { this->callSlots (args...); }

    /** Connects a slot whose connection the receiver will end when it is destroyed. */
    void connectSlot (const Function& slot, Trackable& receiver)
    {
        const auto* link = this->append (slot);
        std::shared_ptr<Connection> connection (new Connection (*this, link));
        receiver.track (connection);
        connections.push_back (std::move (connection));
    }

private:
    std::vector<std::shared_ptr<Connection>> connections;
};
} // namespace Signals
