// The ring of slots that a signal owns and walks.
#pragma once

#include "ui/signals/SlotLink.h"

namespace Signals::Lib
{
template <typename Signature, typename Collector>
class ProtoSignal;

/** Owns the ring: a sentinel link, created when first needed, followed by the connected links
    in connection order (the newest is the sentinel's `prev`).
*/
template <typename Collector, typename... Args>
class ProtoSignal<void (Args...), Collector>
{
public:
    using Link = SlotLink<void (Args...)>;

    ProtoSignal() = default;
    ProtoSignal (const ProtoSignal&) = delete;
    ProtoSignal& operator= (const ProtoSignal&) = delete;

    ~ProtoSignal()
    {
        if (ring == nullptr)
            return;

        while (ring->next != ring)
            ring->next->unlink();

        ring->release();
        ring->release();
    }

    void ensureRing()
    {
        if (ring != nullptr)
            return;

        ring = new Link (nullptr);
        ring->addReference();
        ring->next = ring;
        ring->prev = ring;
    }

    /** Adds a link for the function as the last in connection order. */
    Link* append (const typename Link::Function& function)
    {
        ensureRing();

        auto* link = new Link (function);
        link->prev = ring->prev;
        link->next = ring;
        ring->prev->next = link;
        ring->prev = link;
        return link;
    }

    /** Unlinks the link if it is still in the ring; a link no longer there is left alone. */
    void unlinkSlot (const Link* link)
    {
        if (ring == nullptr)
            return;

        for (auto* current = ring->next; current != ring; current = current->next)
        {
            if (current == link)
            {
                current->unlink();
                return;
            }
        }
    }

    /** Calls every slot in connection order. Slots connected meanwhile run later in the same
        emission; slots disconnected meanwhile, before their turn, do not run. A slot that throws
        ends the emission, and the exception reaches the emitter with every count released.
    */
    void callSlots (Args... args)
    {
        if (ring == nullptr)
            return;

        LinkHold current (ring);

        do
        {
            if (current.link->isCallable())
                current.link->function (args...);

            current.moveTo (current.link->next);
        } while (current.link != ring);
    }

    Link* ring = nullptr;

private:
    // The count that an emission holds on the link it stands on, released on every way out.
    struct LinkHold
    {
        explicit LinkHold (Link* first) : link (first) { link->addReference(); }
        ~LinkHold() { link->release(); }

        LinkHold (const LinkHold&) = delete;
        LinkHold& operator= (const LinkHold&) = delete;

        void moveTo (Link* following)
        {
            following->addReference();
            link->release();
            link = following;
        }

        Link* link;
    };
};
} // namespace Signals::Lib
