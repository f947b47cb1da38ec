// Tests of the signal/slot library: order, automatic disconnection, and changes made during an emission.
#include "ui/Signals.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

// Copying a signal is rejected at compile time, so this file stops building if either kind of
// signal ever becomes copyable.
static_assert (!std::is_copy_constructible_v<Signals::Signal<void()>>);
static_assert (!std::is_copy_assignable_v<Signals::Signal<void (bool)>>);

namespace
{
// Receivers report to a bench that outlives them, so a slot may destroy its own receiver.
struct Bench
{
    // Deriving from Trackable is what ends a receiver's connections when it is destroyed, which
    // the destruction tests below depend on.
    struct Receiver : Signals::Trackable
    {
        Receiver (Bench& b, int i) : bench (b), id (i) {}

        void slot()
        {
            // The bench and the id are copied to locals first, because act may run an action that
            // destroys this receiver.
            auto& b = bench;
            const auto me = id;
            b.calls.push_back (me);
            b.act (me); // may destroy this receiver: touch no member afterwards
        }

        // Only the bool-argument tests use this slot; it records the value without running any
        // action.
        void flag (bool value) { bench.flags.push_back (value); }

        Bench& bench;
        const int id;
    };

    explicit Bench (int numReceivers)
    {
        // Sixty-four entries are enough for every test here, so the allocation test measures the
        // signal alone and not the growth of this vector.
        calls.reserve (64); // so that recording a call allocates nothing

        while (static_cast<int> (receivers.size()) < numReceivers)
            addReceiver();
    }

    Receiver& addReceiver()
    {
        // Each receiver's id is its index in receivers, and it is connected right after being
        // made, so an emission lists ids in creation order.
        receivers.push_back (std::make_unique<Receiver> (*this, static_cast<int> (receivers.size())));
        Signals::connect (signal, &Receiver::slot, receivers.back().get());
        return *receivers.back();
    }

    void act (int id)
    {
        // Only receivers with a registered action do anything beyond recording their call.
        if (const auto found = actions.find (id); found != actions.end())
            found->second();
    }

    std::vector<int> emit()
    {
        // Calls are cleared first, so the result holds only this emission, including calls made by
        // nested emissions inside it.
        calls.clear();
        signal.emit();
        return calls;
    }

    Signals::Signal<void()> signal;
    // Declared after the signal, so on destruction the receivers go first and their disconnections
    // still find a live signal.
    std::vector<std::unique_ptr<Receiver>> receivers;
    std::map<int, std::function<void()>> actions;
    std::vector<int> calls;
    std::vector<bool> flags;
};

using Ids = std::vector<int>;
} // namespace

TEST (Signals, SlotsRunInConnectionOrderWithoutAllocating)
{
    Bench bench (3);
    // Receiver 0 is connected a second time, after receivers 1 and 2, so it runs once more at the
    // end: 0, 1, 2, 0.
    Signals::connect (bench.signal, &Bench::Receiver::slot, bench.receivers[0].get());

    {
        // Only the emission is inside the counter's scope; the connections above allocated before
        // it began.
        testing_support::AllocationCounter counter;
        bench.signal.emit();
        EXPECT_EQ (counter.count(), 0u);
    }

    EXPECT_EQ (bench.calls, (Ids{ 0, 1, 2, 0 })) << "a second connection of the same slot runs twice";
    EXPECT_EQ (bench.emit(), (Ids{ 0, 1, 2, 0 }));
}

TEST (Signals, ArgumentsReachEverySlotUnchanged)
{
    // Both receivers' flag slots run for each emission before the next emission starts, so the
    // values arrive in pairs.
    Bench bench (2);
    Signals::Signal<void (bool)> toggled;
    Signals::connect (toggled, &Bench::Receiver::flag, bench.receivers[0].get());
    Signals::connect (toggled, &Bench::Receiver::flag, bench.receivers[1].get());

    toggled.emit (true);
    toggled.emit (false);

    EXPECT_EQ (bench.flags, (std::vector<bool>{ true, true, false, false }));
}

TEST (Signals, AnInitialFunctionRunsFirstAndAnUnconnectedSignalDoesNothing)
{
    std::vector<int> calls;
    Signals::Signal<void()> unconnected;
    // An emission with no connections has to return without effect.
    unconnected.emit();

    Bench bench (0);
    Signals::Signal<void()> withInitial ([&calls] { calls.push_back (-1); });
    auto& receiver = bench.addReceiver();
    Signals::connect (withInitial, &Bench::Receiver::slot, &receiver);

    withInitial.emit();
    EXPECT_EQ (calls, (Ids{ -1 }));
    EXPECT_EQ (bench.calls, (Ids{ 0 }));
}

TEST (Signals, ADestroyedReceiverIsNoLongerCalledOnAnyOfItsSignals)
{
    Bench bench (3);
    Signals::Signal<void (bool)> toggled;
    // Receiver 1 is now connected to two signals, and destroying it must end both connections.
    Signals::connect (toggled, &Bench::Receiver::flag, bench.receivers[1].get());

    bench.receivers[1].reset();

    EXPECT_EQ (bench.emit(), (Ids{ 0, 2 }));
    toggled.emit (true);
    EXPECT_TRUE (bench.flags.empty());
}

TEST (Signals, AReceiverOutlivingItsSignalDisconnectsNothing)
{
    Bench bench (0);
    auto signal = std::make_unique<Signals::Signal<void()>>();
    auto& receiver = bench.addReceiver();
    Signals::connect (*signal, &Bench::Receiver::slot, &receiver);
    signal->emit();

    // The signal goes first, so the receiver's destruction below has to leave the signal's freed
    // state untouched.
    signal.reset();
    bench.receivers.clear(); // under the sanitizers, any touch of the freed ring shows here

    EXPECT_EQ (bench.calls, (Ids{ 0 }));
}

TEST (Signals, SlotsMayDestroyReceiversDuringAnEmission)
{
    struct Case
    {
        const char* what;
        Ids destroyedBySlotOne;
        Ids firstEmission;
        Ids laterEmission;
    };

    // Each case lists the receivers that slot 1 destroys, in that order, then the calls of that
    // emission and of the next; for "a later receiver", 2 is gone before its turn, so 0, 1, 3 both
    // times.
    const Case cases[] = {
        { "its own receiver", { 1 }, { 0, 1, 2, 3 }, { 0, 2, 3 } },
        { "an earlier receiver", { 0 }, { 0, 1, 2, 3 }, { 1, 2, 3 } },
        { "a later receiver", { 2 }, { 0, 1, 3 }, { 0, 1, 3 } },
        { "itself, then the next", { 1, 2 }, { 0, 1, 3 }, { 0, 3 } },
        { "the next, then itself", { 2, 1 }, { 0, 1, 3 }, { 0, 3 } },
        { "itself and the last", { 1, 3 }, { 0, 1, 2 }, { 0, 2 } },
        { "every receiver", { 3, 1, 0, 2 }, { 0, 1 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Bench bench (4);
        // The action runs inside receiver 1's slot, after 1 is recorded, so 1 always appears in
        // the first emission.
        bench.actions[1] = [&bench, &c]
        {
            for (auto id : c.destroyedBySlotOne)
                bench.receivers[static_cast<size_t> (id)].reset();
        };

        EXPECT_EQ (bench.emit(), c.firstEmission);
        EXPECT_EQ (bench.emit(), c.laterEmission);
    }
}

TEST (Signals, ASlotConnectedDuringAnEmissionRunsInTheSameEmission)
{
    Bench bench (2);
    bench.actions[1] = [&bench]
    {
        // The size check makes only the first emission add receiver 2; without it each emission
        // would add one more.
        if (bench.receivers.size() == 2)
            bench.addReceiver();
    };

    EXPECT_EQ (bench.emit(), (Ids{ 0, 1, 2 }));
    EXPECT_EQ (bench.emit(), (Ids{ 0, 1, 2 }));
}

TEST (Signals, AReceiverDestroyedInANestedEmissionIsLeftSafely)
{
    Bench bench (4);
    int callsOfOne = 0;
    bench.actions[1] = [&bench, &callsOfOne]
    {
        // The first run starts a nested emission: 0, then 1 again, which destroys itself, then 2
        // and 3; the outer emission resumes after 1 with 2 and 3, giving 0, 1, 0, 1, 2, 3, 2, 3.
        if (++callsOfOne == 1)
            bench.signal.emit(); // the outer emission stands on receiver 1 meanwhile
        else
            bench.receivers[1].reset();
    };

    EXPECT_EQ (bench.emit(), (Ids{ 0, 1, 0, 1, 2, 3, 2, 3 }));
    EXPECT_EQ (bench.emit(), (Ids{ 0, 2, 3 }));
}

TEST (Signals, ASlotThatThrowsEndsTheEmissionAndLeavesNothingHeld)
{
    struct Case
    {
        const char* what;
        bool disconnectsItselfFirst;
    };

    for (const auto& c :
         { Case{ "a slot that throws", false }, Case{ "one that ends its own connection first", true } })
    {
        SCOPED_TRACE (c.what);

        // Every function of the ring holds a token, so a link that is never freed keeps it alive.
        const auto token = std::make_shared<int> (0);
        // Every lambda below captures the token by value, so the token's use count shows how many
        // of them are still alive.
        Ids calls;
        bool throwing = true;
        // The function given to the constructor also holds a token, which is why two counts remain
        // once both receivers are gone.
        auto signal = std::make_unique<Signals::Signal<void()>> ([token] {});
        auto receiver = std::make_unique<Signals::Trackable>();
        auto thrower = std::make_unique<Signals::Trackable>();

        // connectSlot ties a plain function to the lifetime of the Trackable passed with it; slots
        // 0 and 2 share one receiver.
        signal->connectSlot ([token, &calls] { calls.push_back (0); }, *receiver);
        signal->connectSlot (
            [token, &calls, &throwing, &thrower, &c]
            {
                calls.push_back (1);

                if (!throwing)
                    return;

                // Destroying the thrower's Trackable inside its own running slot ends that
                // connection before the exception leaves the emission.
                if (c.disconnectsItselfFirst)
                    thrower.reset();

                throw std::runtime_error ("slot failed");
            },
            *thrower);
        signal->connectSlot ([token, &calls] { calls.push_back (2); }, *receiver);

        EXPECT_THROW (signal->emit(), std::runtime_error);
        // Slot 2 never runs because the exception leaves the emission at slot 1.
        EXPECT_EQ (calls, (Ids{ 0, 1 }));

        throwing = false;
        calls.clear();
        signal->emit();
        // With its Trackable gone, the thrower's slot is missing from the next emission; otherwise
        // it runs again, now without throwing.
        EXPECT_EQ (calls, (c.disconnectsItselfFirst ? Ids{ 0, 2 } : Ids{ 0, 1, 2 })) << "the next emission";

        thrower.reset();
        receiver.reset();
        // Two counts: this local and the constructor's function; a connection left over by the
        // throw would raise it.
        EXPECT_EQ (token.use_count(), 2) << "only the ring's own function is left";

        signal.reset();
        // Freeing the signal drops its constructor function, leaving this local as the only
        // holder.
        EXPECT_EQ (token.use_count(), 1) << "the ring is freed";
    }
}
