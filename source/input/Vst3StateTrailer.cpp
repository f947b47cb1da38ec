// The trailer that the framework's VST3 wrapper appends to the plug-in's state, found only where it reads whole.
#include "input/Vst3StateTrailer.h"

#include <array>
#include <cstring>
#include <limits>

namespace
{
// The type markers of juce::var in a stream, and the bytes each fixed-size value takes after its marker.
enum Marker : uint8_t
{
    intMarker = 1,
    trueMarker = 2,
    falseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8,
    undefinedMarker = 9
};

/** A walk over the bytes that never reads past the end of the innermost value it is in. */
class Cursor
{
public:
    Cursor (const uint8_t* data, size_t size) : bytes (data), end (size) {}

    size_t position() const { return offset; }
    size_t left (size_t limit) const { return limit - offset; }

    bool skip (size_t count, size_t limit)
    {
        if (count > left (limit))
            return false;

        offset += count;
        return true;
    }

    bool byte (uint8_t& value, size_t limit)
    {
        if (left (limit) < 1)
            return false;

        value = bytes[offset++];
        return true;
    }

    /** A non-negative number as OutputStream::writeCompressedInt writes it: a byte holding the width, then
        that many bytes, least significant first. */
    bool count (uint32_t& value, size_t limit)
    {
        uint8_t width = 0;

        if (!byte (width, limit) || width > 4 || width > left (limit))
            return false;

        value = 0;

        for (int i = 0; i < width; ++i)
            value |= (uint32_t) bytes[offset++] << (8 * i);

        return value <= (uint32_t) std::numeric_limits<int32_t>::max();
    }

    /** A zero-terminated text that is not empty. */
    bool name (size_t limit)
    {
        const auto* start = bytes + offset;
        const auto* zero = static_cast<const uint8_t*> (std::memchr (start, 0, left (limit)));

        if (zero == nullptr || zero == start)
            return false;

        offset += (size_t) (zero - start) + 1;
        return true;
    }

    const uint8_t* at() const { return bytes + offset; }
    size_t size() const { return end; }

private:
    const uint8_t* bytes;
    size_t end;
    size_t offset = 0;
};

/** A tree whose properties or children are still to come, or an array whose elements are. */
struct Frame
{
    bool isArray = false;
    uint32_t propertiesLeft = 0;
    bool childrenCounted = false;
    uint32_t itemsLeft = 0; // children of a tree, elements of an array
    size_t end = 0;         // where an array's bytes end
};

class Walk
{
public:
    Walk (const uint8_t* bytes, size_t size) : cursor (bytes, size) {}

    bool run()
    {
        if (!beginTree())
            return false;

        while (depth > 0)
        {
            auto& frame = frames[(size_t) depth - 1];
            bool ok = true;

            if (frame.isArray)
            {
                if (frame.itemsLeft > 0)
                {
                    --frame.itemsLeft;
                    ok = value (frame.end);
                }
                else
                {
                    ok = cursor.position() == frame.end;
                    --depth;
                }
            }
            else if (frame.propertiesLeft > 0)
            {
                --frame.propertiesLeft;
                ok = cursor.name (cursor.size()) && value (cursor.size());
            }
            else if (!frame.childrenCounted)
            {
                frame.childrenCounted = true;
                ok = cursor.count (frame.itemsLeft, cursor.size()) && frame.itemsLeft <= cursor.left (cursor.size());
            }
            else if (frame.itemsLeft > 0)
            {
                --frame.itemsLeft;
                ok = beginTree();
            }
            else
            {
                --depth;
            }

            if (!ok)
                return false;
        }

        return cursor.position() == cursor.size();
    }

private:
    Frame* push()
    {
        if (depth == maxPrivateDataNesting)
            return nullptr;

        auto& frame = frames[(size_t) depth++];
        frame = Frame{};
        return &frame;
    }

    bool beginTree()
    {
        const auto limit = cursor.size();
        uint32_t properties = 0;

        if (!cursor.name (limit) || !cursor.count (properties, limit) || properties > cursor.left (limit))
            return false;

        auto* frame = push();

        if (frame == nullptr)
            return false;

        frame->propertiesLeft = properties;
        return true;
    }

    /** One value as juce::var::writeToStream writes it: its size, then (unless it is void) its marker and
        content. An array is left on the stack for its elements. */
    bool value (size_t limit)
    {
        uint32_t size = 0;

        if (!cursor.count (size, limit) || size > cursor.left (limit))
            return false;

        if (size == 0)
            return true;

        const auto end = cursor.position() + size;
        uint8_t marker = 0;
        cursor.byte (marker, end);

        switch (marker)
        {
            case trueMarker:
            case falseMarker:
            case undefinedMarker:
                return size == 1;

            case intMarker:
                return size == 5 && cursor.skip (4, end);

            case doubleMarker:
            case int64Marker:
                return size == 9 && cursor.skip (8, end);

            case stringMarker:
            {
                // The text's bytes and its terminating zero, with no zero inside it.
                const auto* text = cursor.at();
                const auto length = size - 1;

                if (length == 0 || text[length - 1] != 0 || std::memchr (text, 0, length - 1) != nullptr)
                    return false;

                return cursor.skip (length, end);
            }

            case binaryMarker:
                return cursor.skip (size - 1, end);

            case arrayMarker:
            {
                uint32_t elements = 0;

                if (!cursor.count (elements, end) || elements > cursor.left (end))
                    return false;

                auto* frame = push();

                if (frame == nullptr)
                    return false;

                frame->isArray = true;
                frame->itemsLeft = elements;
                frame->end = end;
                return true;
            }

            default:
                return false;
        }
    }

    Cursor cursor;
    std::array<Frame, maxPrivateDataNesting> frames{};
    int depth = 0;
};

constexpr char identifier[] = "JUCEPrivateData";
constexpr size_t identifierSize = sizeof (identifier) - 1;
constexpr size_t sizeFieldSize = 8;
constexpr size_t zerosSize = 8;
} // namespace

bool isWholePrivateData (const void* data, size_t size)
{
    return data != nullptr && Walk (static_cast<const uint8_t*> (data), size).run();
}

Vst3StateParts splitVst3State (const void* state, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*> (state);
    const Vst3StateParts noTrailer{ size, nullptr, 0 };
    constexpr auto trailerSize = zerosSize + sizeFieldSize + identifierSize;

    if (bytes == nullptr || size < trailerSize
        || std::memcmp (bytes + size - identifierSize, identifier, identifierSize) != 0)
        return noTrailer;

    uint64_t declared = 0;

    for (size_t i = 0; i < sizeFieldSize; ++i)
        declared |= (uint64_t) bytes[size - identifierSize - sizeFieldSize + i] << (8 * i);

    if (declared > size - trailerSize)
        return noTrailer;

    const auto privateDataSize = (size_t) declared;
    const auto privateDataStart = size - identifierSize - sizeFieldSize - privateDataSize;
    const auto pluginStateSize = privateDataStart - zerosSize;
    static constexpr uint8_t zeros[zerosSize]{};

    if (std::memcmp (bytes + pluginStateSize, zeros, zerosSize) != 0)
        return noTrailer;

    if (privateDataSize == 0)
        return { pluginStateSize, nullptr, 0 };

    if (!isWholePrivateData (bytes + privateDataStart, privateDataSize))
        return noTrailer;

    return { pluginStateSize, bytes + privateDataStart, privateDataSize };
}
