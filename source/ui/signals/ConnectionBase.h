// The untyped handle by which a receiver ends its connections.
#pragma once

namespace Signals::Lib
{
class ConnectionBase
{
public:
    virtual ~ConnectionBase() = default;

    /** Stops the slot from being called again; a second call does nothing. */
    virtual void disconnect() = 0;
};
} // namespace Signals::Lib
