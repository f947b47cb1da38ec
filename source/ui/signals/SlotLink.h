// One node of a signal's ring of slots.
#pragma once

#include <functional>

namespace Signals::Lib
{
template <typename Signature>
struct SlotLink;

/** A node of the circular, doubly linked ring that holds a signal's slots in connection order.

    A link is freed when its last owner releases it: the ring owns one count, and an emission
    holds one on the link it stands on, so a slot may disconnect itself, or others, while it runs.
    A link taken out of the ring keeps its `next` and holds a count on it, so an emission that
    stands on it can always step on to a live link.
*/
template <typename... Args>
struct SlotLink<void (Args...)>
{
    using Function = std::function<void (Args...)>;

    explicit SlotLink (const Function& f) : function (f) {}

    SlotLink (const SlotLink&) = delete;
    SlotLink& operator= (const SlotLink&) = delete;

    bool isCallable() const { return linked && function != nullptr; }

    void addReference() { ++refCount; }

    /** Drops one count; a link whose last count goes is freed, and with it its hold on `next`. */
    void release()
    {
        for (auto* link = this; link != nullptr && --link->refCount == 0;)
        {
            auto* following = link->linked ? nullptr : link->next;
            delete link;
            link = following;
        }
    }

    /** Takes the link out of the ring; the slot is never called again. The function itself is
        destroyed with the link, which may be after the slot has returned.
    */
    void unlink()
    {
        if (!linked)
            return;

        linked = false;

        if (next != nullptr)
        {
            next->prev = prev;
            next->addReference();
        }

        if (prev != nullptr)
            prev->next = next;

        release();
    }

    SlotLink* next = nullptr;
    SlotLink* prev = nullptr;
    Function function;
    int refCount = 1;
    bool linked = true;
};
} // namespace Signals::Lib
