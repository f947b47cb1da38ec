// The base of every object whose member functions are connected to signals.
#pragma once

#include "ui/signals/ConnectionBase.h"

#include <memory>
#include <vector>

namespace Signals
{
/** Disconnects, when destroyed, every connection made to it that its signal still holds. */
class Trackable
{
public:
    Trackable() = default;
    virtual ~Trackable();

    // A copy would end the original's connections when it goes.
    Trackable (const Trackable&) = delete;
    Trackable& operator= (const Trackable&) = delete;

    /** Remembers a connection made to this receiver; done by Signals::connect. */
    void track (std::weak_ptr<Lib::ConnectionBase> connection);

private:
    std::vector<std::weak_ptr<Lib::ConnectionBase>> connections;
};
} // namespace Signals
