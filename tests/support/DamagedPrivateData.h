// Private data for the VST3 wrapper's trailer as outside reviews found it hanging, stalling or crashing a host
// (damaged, or well-formed and large), and the component state that carries it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace damagedPrivateData
{
using Bytes = std::vector<uint8_t>;

/** A count as OutputStream::writeCompressedInt writes it. */
inline Bytes compressedInt (uint32_t value)
{
    Bytes bytes{ 0 };

    for (; value > 0; value >>= 8)
        bytes.push_back ((uint8_t) value);

    bytes[0] = (uint8_t) (bytes.size() - 1);
    return bytes;
}

inline void append (Bytes& bytes, const Bytes& more)
{
    bytes.insert (bytes.end(), more.begin(), more.end());
}

/** Text with its terminating zero, as a tree's type or a property's name is written. */
inline void appendName (Bytes& bytes, const char* text)
{
    bytes.insert (bytes.end(), text, text + std::strlen (text) + 1);
}

/** The private data's tree opened: its type and a count of properties. */
inline Bytes treeWithProperties (uint32_t properties)
{
    Bytes bytes;
    appendName (bytes, "JUCEPrivateData");
    append (bytes, compressedInt (properties));
    return bytes;
}

/** A well-formed tree whose children nest `levels` deep below it. */
inline Bytes nestedChildren (int levels)
{
    auto bytes = treeWithProperties (0);
    const Bytes child{ 'a', 0, 0 }; // type "a", no properties

    for (int i = 0; i < levels; ++i)
    {
        append (bytes, { 1, 1 }); // one child
        append (bytes, child);
    }

    bytes.push_back (0); // the innermost has no children
    return bytes;
}

/** A well-formed tree whose "Bypass" is an array holding an array ... `levels` deep, around a true. Every array
    declares the size it really has. */
inline Bytes nestedArrays (int levels)
{
    auto bytes = treeWithProperties (1);
    appendName (bytes, "Bypass");

    // Each array's size is its marker, its element count and the array inside it.
    std::vector<uint32_t> sizes ((size_t) levels);
    uint32_t inner = 3; // the true inside: its size (1) and marker

    for (int i = levels - 1; i >= 0; --i)
    {
        sizes[(size_t) i] = 1 + 2 + inner;
        inner = sizes[(size_t) i] + (uint32_t) compressedInt (sizes[(size_t) i]).size();
    }

    for (const auto size : sizes)
    {
        append (bytes, compressedInt (size));
        append (bytes, { 7, 1, 1 }); // array marker, one element
    }

    append (bytes, { 1, 1, 2, 0 }); // true; no children
    return bytes;
}

struct Case
{
    std::string name;
    Bytes privateData;
};

/** The review's cases, made from the private data that the wrapper really wrote. */
inline std::vector<Case> reviewCases (const Bytes& real)
{
    // The width of the property count, just after "JUCEPrivateData" and its zero byte, from 1 to 4: the count
    // becomes the next four bytes, 0x70794201.
    auto widerCount = real;
    widerCount[16] = 4;

    auto crafted = treeWithProperties (0x7fffffff);

    auto hugeArray = treeWithProperties (1);
    appendName (hugeArray, "Bypass");
    append (hugeArray, { 6, 7 }); // size 6, array marker
    append (hugeArray, compressedInt (0x7fffffff));
    hugeArray.push_back (0);

    auto extra = real;
    extra.push_back (0);

    return { { "property count width 1 -> 4", widerCount },
             { "21 bytes declaring 0x7fffffff properties", crafted },
             { "300,000 nested children", nestedChildren (300000) },
             { "300,000 nested arrays", nestedArrays (300000) },
             { "Bypass an array of 0x7fffffff elements", hugeArray },
             { "a whole private data and a byte more", extra } };
}

/** Well-formed private data that names the bypass on, then holds `count` properties of distinct names, each
    void: 10 bytes a property. The framework's reader takes time that grows with the square of the count. */
inline Bytes distinctProperties (uint32_t count)
{
    auto bytes = treeWithProperties (1 + count);
    bytes.reserve ((size_t) count * 10 + 64);
    appendName (bytes, "Bypass");
    append (bytes, { 1, 1, 2 }); // true

    for (uint32_t i = 0; i < count; ++i)
    {
        const auto name = std::to_string (10000000 + i); // 8 digits while the count stays below 90 million
        appendName (bytes, name.c_str());
        bytes.push_back (0); // void
    }

    bytes.push_back (0); // no children
    return bytes;
}

/** Well-formed private data that names the bypass on, then holds one array of `count` void elements: a byte
    each. The framework's reader holds about 27 bytes of memory for each. */
inline Bytes arrayOfVoids (uint32_t count)
{
    auto bytes = treeWithProperties (2);
    bytes.reserve ((size_t) count + 64);
    appendName (bytes, "Bypass");
    append (bytes, { 1, 1, 2 }); // true
    appendName (bytes, "empty");

    const auto elements = compressedInt (count);
    append (bytes, compressedInt (1 + (uint32_t) elements.size() + count)); // the array's size
    bytes.push_back (7);                                                    // array marker
    append (bytes, elements);
    bytes.resize (bytes.size() + count, 0); // every element void

    bytes.push_back (0); // no children
    return bytes;
}

/** The plug-in's state followed by the wrapper's trailer around the private data, declaring declaredSize. */
inline Bytes componentState (const uint8_t* pluginState, size_t pluginStateSize, const Bytes& privateData,
                             uint64_t declaredSize)
{
    Bytes state (pluginState, pluginState + pluginStateSize);
    state.resize (state.size() + 8, 0);
    append (state, privateData);

    for (int i = 0; i < 8; ++i)
        state.push_back ((uint8_t) (declaredSize >> (8 * i)));

    const char* identifier = "JUCEPrivateData";
    state.insert (state.end(), identifier, identifier + std::strlen (identifier));
    return state;
}

inline Bytes componentState (const uint8_t* pluginState, size_t pluginStateSize, const Bytes& privateData)
{
    return componentState (pluginState, pluginStateSize, privateData, privateData.size());
}
} // namespace damagedPrivateData
