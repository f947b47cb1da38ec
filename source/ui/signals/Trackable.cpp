// The base of every object whose member functions are connected to signals.
#include "ui/signals/Trackable.h"

namespace Signals
{
Trackable::~Trackable()
{
    for (auto& connection : connections)
        if (auto alive = connection.lock())
            alive->disconnect();
}

void Trackable::track (std::weak_ptr<Lib::ConnectionBase> connection)
{
    connections.push_back (std::move (connection));
}
} // namespace Signals
