// Every picture the plug-in embeds is present in resources/ with its name, format, size and frames.
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <vector>

namespace
{
// Names the encoding each embedded picture is expected to have; readPngHeader and readJpegHeader
// report only the first three, while png makes expectPicture skip the format comparison.
enum class Format
{
    jpegBaseline, // baseline JPEG with three colour components
    pngAlpha,
    pngRgb,
    png // with or without alpha
};

// Google Test finds this overload by argument-dependent lookup, since it lives in the same
// namespace as Format, so a failed EXPECT_EQ on two formats prints their names instead of raw enum
// values.
void PrintTo (Format format, std::ostream* out)
{
    *out << (format == Format::jpegBaseline ? "baseline JPEG"
             : format == Format::pngAlpha   ? "PNG with alpha"
             : format == Format::pngRgb     ? "RGB PNG"
                                            : "PNG");
}

// One expected resource: the file name under resources/, the pixel size of the whole file, its
// encoding and how many equal frames its height divides into.
struct Picture
{
    juce::String fileName;
    int width, height;
    Format format;
    // For a filmstrip the height is frames times the frame height, e.g. 47 * 91 = 4277 for the
    // depth knob.
    int frames; // filmstrips stack 91 frames vertically; other pictures have one
};

// Resolves the name under resources/ of the folder ZORVANE_SOURCE_DIR names, without checking that
// the file exists; expectPicture and the portal test do that.
juce::File resource (const juce::String& fileName)
{
    return juce::File (ZORVANE_SOURCE_DIR).getChildFile ("resources").getChildFile (fileName);
}

// What a header reader found; width, height and format mean something only when recognised is
// true, and the defaults are what an unreadable file reports.
struct Header
{
    bool recognised = false;
    int width = 0, height = 0;
    Format format = Format::pngRgb;
};

// Assembles bytes most significant first, as both PNG and JPEG headers store their numbers; p must
// point at two readable bytes.
int bigEndian16 (const juce::uint8* p)
{
    return (p[0] << 8) | p[1];
}
// Same for four bytes.
int bigEndian32 (const juce::uint8* p)
{
    return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Reads the PNG header chunk: 8-bit RGB is colour type 2, 8-bit RGB with alpha is type 6.
Header readPngHeader (const juce::MemoryBlock& bytes)
{
    // The fixed PNG signature every PNG file begins with.
    static const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    const auto* p = static_cast<const juce::uint8*> (bytes.getData());
    Header header;

    // 33 bytes is the shortest file holding a whole header chunk: 8 signature bytes, 4 of length,
    // 4 of type, 13 of data and 4 of CRC. The chunk type sits at offset 12 and the bit depth at
    // 24, and any depth but 8 is left unrecognised.
    if (bytes.getSize() < 33 || std::memcmp (p, signature, 8) != 0 || std::memcmp (p + 12, "IHDR", 4) != 0
        || p[24] != 8)
        return header;

    // Width and height are the first two fields of the header data, at offsets 16 and 20.
    header.width = bigEndian32 (p + 16);
    header.height = bigEndian32 (p + 20);
    // The colour type byte at 25 follows the bit depth; a palette, grey or grey-with-alpha picture
    // stays unrecognised even though its size was read.
    header.recognised = p[25] == 2 || p[25] == 6;
    header.format = p[25] == 6 ? Format::pngAlpha : Format::pngRgb;
    return header;
}

// Walks the JPEG markers to the frame header; only a baseline frame (SOF0) of 8-bit samples
// with three components is recognised.
Header readJpegHeader (const juce::MemoryBlock& bytes)
{
    const auto* p = static_cast<const juce::uint8*> (bytes.getData());
    const size_t size = bytes.getSize();
    Header header;

    // A JPEG begins with the start-of-image marker 0xff 0xd8; anything else, or fewer than 4
    // bytes, is unrecognised.
    if (size < 4 || p[0] != 0xff || p[1] != 0xd8)
        return header;

    // Each segment is 0xff, a marker byte, then a two-byte length that counts itself but not the
    // marker. The bound keeps p[i + 9], the last byte a frame header is read at, inside the data.
    for (size_t i = 2; i + 9 < size;)
    {
        // A byte other than 0xff where a segment should start ends the walk as unrecognised.
        if (p[i] != 0xff)
            return header;

        const int marker = p[i + 1];
        const size_t length = (size_t) bigEndian16 (p + i + 2);

        // Markers 0xc0 to 0xcf are the start-of-frame markers of the JPEG standard, except 0xc4,
        // 0xc8 and 0xcc, which share the range but are not frame headers. The first frame header
        // found decides, whatever its kind.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
        {
            // Only SOF0 with 8-bit precision (byte 4) and three components (byte 9) counts; a
            // progressive or greyscale frame still reports its size but fails the recognised
            // check.
            header.recognised = marker == 0xc0 && p[i + 4] == 8 && p[i + 9] == 3;
            // In the frame header the height comes before the width, at bytes 5 and 7 after the
            // 0xff.
            header.height = bigEndian16 (p + i + 5);
            header.width = bigEndian16 (p + i + 7);
            header.format = Format::jpegBaseline;
            return header;
        }

        // Skips the marker bytes and the segment, e.g. an APP0 segment of length 16 at i = 2 moves
        // i to 20.
        i += 2 + length;
    }

    // Running out of bytes before any frame header leaves the picture unrecognised.
    return header;
}

// The ASSERTs return from this function only, so a missing or unreadable picture fails the test
// but the caller goes on to check the remaining pictures.
void expectPicture (const Picture& picture)
{
    SCOPED_TRACE (picture.fileName.toStdString());
    const auto file = resource (picture.fileName);
    ASSERT_TRUE (file.existsAsFile());

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));

    // Only baseline JPEGs go to the JPEG reader; all three PNG kinds go to the PNG reader, so even
    // Format::png must be 8-bit RGB or RGBA to be recognised.
    const auto header = picture.format == Format::jpegBaseline ? readJpegHeader (bytes) : readPngHeader (bytes);
    ASSERT_TRUE (header.recognised);

    // For Format::png either colour type is accepted.
    if (picture.format != Format::png)
    {
        EXPECT_EQ (header.format, picture.format);
    }

    EXPECT_EQ (header.width, picture.width);
    EXPECT_EQ (header.height, picture.height);
    // With 91 frames the height must be a multiple of 91; for single pictures frames is 1 and this
    // always holds.
    EXPECT_EQ (header.height % picture.frames, 0);

    // The framework must decode it to the same size, as the window will.
    const auto image = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
    // An independent decode: a file whose header reads right but whose data the framework cannot
    // decode still fails here.
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), picture.width);
    EXPECT_EQ (image.getHeight(), picture.height);
}
} // namespace

// Eight filmstrips, each exactly one frame wide and 91 frames tall.
TEST (ArtworkFiles, KnobFilmstripsStackNinetyOneFramesOfTheKnobsSize)
{
    const Picture filmstrips[] = {
        { "void_50x50frame.png", 50, 50 * 91, Format::pngAlpha, 91 },
        { "dose_50x50frame.png", 50, 50 * 91, Format::pngAlpha, 91 },
        { "secret_50x50frame.png", 50, 50 * 91, Format::pngAlpha, 91 },
        { "attack_45x45frame.png", 45, 45 * 91, Format::pngAlpha, 91 },
        { "release_45x45frame.png", 45, 45 * 91, Format::pngAlpha, 91 },
        { "depth_50x47frame.png", 50, 47 * 91, Format::pngRgb, 91 },
        { "rate_50x47frame.png", 50, 47 * 91, Format::pngRgb, 91 },
        { "mix_46x46frame.png", 46, 46 * 91, Format::pngAlpha, 91 },
    };

    for (const auto& filmstrip : filmstrips)
        expectPicture (filmstrip);
}

TEST (ArtworkFiles, SinglePicturesHaveTheirSizeAndAlpha)
{
    // Single pictures; only background.png is expected to lack alpha.
    const Picture pictures[] = {
        { "background.png", 691, 516, Format::pngRgb, 1 },
        { "first_run.png", 214, 422, Format::pngAlpha, 1 },
        { "freeze_light_on.png", 20, 20, Format::pngAlpha, 1 },
        { "knob_lock.png", 18, 21, Format::pngAlpha, 1 },
        { "secret_x_down_spiderleg.png", 14, 40, Format::pngAlpha, 1 },
        { "secret_x_up_spiderleg.png", 68, 52, Format::pngAlpha, 1 },
        { "void_y_down_tendril.png", 31, 44, Format::pngAlpha, 1 },
        { "void_y_up_tendril.png", 19, 27, Format::pngAlpha, 1 },
        { "xy_flip_off_pad_indicator.png", 33, 33, Format::pngAlpha, 1 },
        { "xy_flip_on_pad_indicator.png", 33, 33, Format::pngAlpha, 1 },
        { "cursor_off.png", 71, 74, Format::pngAlpha, 1 },
        { "cursor_on.png", 71, 74, Format::pngAlpha, 1 },
        { "cursor_stuck.png", 71, 74, Format::pngAlpha, 1 },
        { "UFO.png", 47, 35, Format::pngAlpha, 1 },
        { "overlay_top.png", 400, 16, Format::pngAlpha, 1 },
        { "overlay_bottom.png", 400, 8, Format::pngAlpha, 1 },
        { "overlay_left.png", 15, 376, Format::pngAlpha, 1 },
        { "overlay_right.png", 9, 376, Format::pngAlpha, 1 },
        { "sigil_select_bg.png", 214, 279, Format::pngAlpha, 1 },
        { "sigil_select_overlay.png", 60, 60, Format::pngAlpha, 1 },
        { "help_off.png", 48, 48, Format::pngAlpha, 1 },
        { "help_on.png", 48, 48, Format::pngAlpha, 1 },
        { "help_back.png", 400, 146, Format::pngAlpha, 1 },
        { "mod_off_overlay.png", 195, 92, Format::pngAlpha, 1 },
        { "mod_off_btn.png", 36, 36, Format::pngAlpha, 1 },
        { "mod_on_btn.png", 36, 36, Format::pngAlpha, 1 },
        { "xy_flip_off.png", 17, 52, Format::pngAlpha, 1 },
        { "xy_flip_on.png", 17, 52, Format::pngAlpha, 1 },
        { "xy_up.png", 25, 25, Format::pngAlpha, 1 },
        { "xy_down.png", 25, 25, Format::pngAlpha, 1 },
    };

    for (const auto& picture : pictures)
        expectPicture (picture);
}

TEST (ArtworkFiles, EverySigilHasItsThreeSixtyPixelPictures)
{
    // Twelve sigils with three pictures each, 36 files of 60 by 60; either PNG colour type passes.
    for (int number = 1; number <= 12; ++number)
        for (const char* suffix : { ".png", "_on.png", "_display.png" })
            expectPicture ({ "sigil" + juce::String (number) + suffix, 60, 60, Format::png, 1 });
}

TEST (ArtworkFiles, EveryPortalFrameIsABaselineColourJpegOfTheDisplaysSize)
{
    // Frames 0 to 600 inclusive, 601 files; checking that portal_601.jpg is absent shows the
    // sequence ends at 600 rather than going on unchecked.
    for (int frame = 0; frame <= 600; ++frame)
        expectPicture ({ "portal_" + juce::String (frame) + ".jpg", 400, 400, Format::jpegBaseline, 1 });

    EXPECT_FALSE (resource ("portal_601.jpg").exists());
}
