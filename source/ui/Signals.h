// The interface components' signal/slot library: Signals::Signal, Signals::Trackable, Signals::connect.
#pragma once

#include "ui/signals/Signal.h"
#include "ui/signals/Trackable.h"

#include <type_traits>

namespace Signals
{
/** Connects a member function of a receiver to a signal with the same arguments. The
    connection ends when either the signal or the receiver is destroyed.
*/
template <typename Collector, typename Receiver, typename Owner, typename... Args>
void connect (Signal<void (Args...), Collector>& signal, void (Owner::*method) (Args...), Receiver* receiver)
{
    static_assert (std::is_base_of_v<Trackable, Receiver>, "a receiver must derive from Signals::Trackable");
    static_assert (std::is_base_of_v<Owner, Receiver>, "the slot must be a member function of the receiver");

    signal.connectSlot ([receiver, method] (Args... args) { (receiver->*method) (args...); }, *receiver);
}
} // namespace Signals
