// The trailer that the framework's VST3 wrapper appends to the plug-in's state, found only where it reads whole.
#include "input/Vst3StateTrailer.h"

#include <juce_core/juce_core.h>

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

/** A value as the stream holds it: its marker and the bytes after it. Void has neither. */
struct Value
{
    uint8_t marker = 0;
    const uint8_t* content = nullptr;
    size_t size = 0;
};

/** The value as juce::var::readFromStream makes it, so that its truth, and whether it is the same as an earlier
    value, are the framework's own. An array stands as an empty one: every array is true, whatever it holds.
    The undefined marker reads as void, as the framework reads it. */
juce::var frameworkValueOf (const Value& value)
{
    const auto* content = reinterpret_cast<const char*> (value.content);

    switch (value.marker)
    {
        case intMarker:
            return (int) juce::ByteOrder::littleEndianInt (content);

        case int64Marker:
            return (juce::int64) juce::ByteOrder::littleEndianInt64 (content);

        case doubleMarker:
        {
            const auto bits = juce::ByteOrder::littleEndianInt64 (content);
            double number = 0;
            std::memcpy (&number, &bits, sizeof (number));
            return number;
        }

        case trueMarker:
            return true;

        case falseMarker:
            return false;

        // The text and its terminating zero, as MemoryOutputStream::toUTF8 makes a string of them.
        case stringMarker:
            return juce::String (juce::CharPointer_UTF8 (content), juce::CharPointer_UTF8 (content + value.size));

        case binaryMarker:
            return juce::var (value.content, value.size);

        case arrayMarker:
            return juce::Array<juce::var>{};

        default:
            return {};
    }
}

/** Whether a property's name is "Bypass" as the framework finds a property: names are pooled and compared
    character by character as they decode from UTF-8, so some other byte sequences name it too. The name ends
    at its zero byte, where the decoding stops at the latest. */
bool namesBypass (const uint8_t* name)
{
    return juce::CharPointer_UTF8 (reinterpret_cast<const char*> (name)).compare (juce::CharPointer_ASCII ("Bypass"))
           == 0;
}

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
                const auto* name = cursor.at();
                const auto ofTheRoot = depth == 1;
                ok = cursor.name (cursor.size()) && value (cursor.size());

                if (ok && ofTheRoot && namesBypass (name))
                    takeBypass (frameworkValueOf (lastValue));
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

    /** After a run that read the bytes whole: the root tree's "Bypass", false when it has none. */
    bool bypass() const { return static_cast<bool> (bypassValue); }

private:
    /** A later property of the same name replaces the earlier one, unless they are the same value of the same
        type, as juce::NamedValueSet::set does. Before any, the value is void, which a void one leaves alone
        and any other replaces: the same as a first "Bypass" being taken. */
    void takeBypass (juce::var value)
    {
        if (!bypassValue.equalsWithSameType (value))
            bypassValue = std::move (value);
    }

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
        content, kept in lastValue. An array is left on the stack for its elements. */
    bool value (size_t limit)
    {
        uint32_t size = 0;

        if (!cursor.count (size, limit) || size > cursor.left (limit))
            return false;

        lastValue = Value{};

        if (size == 0)
            return true;

        const auto end = cursor.position() + size;
        uint8_t marker = 0;
        cursor.byte (marker, end);
        lastValue = Value{ marker, cursor.at(), size - 1u };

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
    Value lastValue;
    juce::var bypassValue;
};

constexpr char identifier[] = "JUCEPrivateData";
constexpr size_t identifierSize = sizeof (identifier) - 1;
constexpr size_t sizeFieldSize = 8;
constexpr size_t zerosSize = 8;
} // namespace

std::optional<bool> readPrivateDataBypass (const void* data, size_t size)
{
    if (data == nullptr || size > maxPrivateDataBytes)
        return std::nullopt;

    Walk walk (static_cast<const uint8_t*> (data), size);

    if (!walk.run())
        return std::nullopt;

    return walk.bypass();
}

bool isWholePrivateData (const void* data, size_t size)
{
    return readPrivateDataBypass (data, size).has_value();
}

Vst3StateParts splitVst3State (const void* state, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*> (state);
    const Vst3StateParts noTrailer{ size, nullptr, 0, std::nullopt };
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
        return { pluginStateSize, nullptr, 0, std::nullopt };

    const auto bypass = readPrivateDataBypass (bytes + privateDataStart, privateDataSize);

    if (!bypass.has_value())
        return noTrailer;

    return { pluginStateSize, bytes + privateDataStart, privateDataSize, bypass };
}
