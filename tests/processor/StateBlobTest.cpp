// Tests of the state blob: round trips, its format, and what a load does with missing or bad values.
#include "processor/ZorvaneAudioProcessor.h"

#include "processor/StateBlob.h"

#include "support/ScopedGlobalLocale.h"
#include "support/ScopedPreferencesFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace
{
class StateBlobTest : public ::testing::Test
{
protected:
    // Every parameter's normalised value, in host order.
    static std::vector<float> valuesOf (ZorvaneAudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    // Moves every parameter away from its default (a toggle to the other state); a number or choice goes to
    // `distance` (normalised) from the end of its range opposite its default.
    static void setAllAwayFromDefaults (ZorvaneAudioProcessor& processor, float distance = 0.13f)
    {
        for (auto* parameter : processor.getParameters())
        {
            const auto isToggle = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
            const auto low = parameter->getDefaultValue() >= 0.5f;
            parameter->setValueNotifyingHost (isToggle ? (low ? 0.0f : 1.0f) : (low ? distance : 1.0f - distance));
        }
    }

    static juce::MemoryBlock blobOf (const juce::String& xmlText)
    {
        juce::MemoryBlock blob;
        ZorvaneAudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), blob);
        return blob;
    }

    // The framework's packed form of any text, well-formed or not, zero bytes included.
    static juce::MemoryBlock packed (const std::string& text)
    {
        juce::MemoryOutputStream out;
        out.write ("VC2!", 4);
        out.writeInt ((int) text.size() + 1);
        out.write (text.c_str(), text.size() + 1);
        return out.getMemoryBlock();
    }

    static void load (ZorvaneAudioProcessor& processor, const juce::MemoryBlock& blob)
    {
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
    }

    juce::AudioProcessorParameter* parameterForAttribute (const juce::String& attribute)
    {
        for (auto* parameter : processor.getParameters())
            if (parameter->getName (50).replaceCharacter (' ', '_') == attribute)
                return parameter;

        return nullptr;
    }

    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
};
} // namespace

// Every value the plug-in writes reads back as itself: a saved state loads whole over other values, and saved again
// it is the same to the byte.
TEST_F (StateBlobTest, SavingAndLoadingGivesEveryParameterBackExactly)
{
    ZorvaneAudioProcessor restored;
    std::mt19937 random (77);
    std::uniform_real_distribution<float> normalised (0.0f, 1.0f);

    const auto expectRoundTrip = [&] (const std::string& state)
    {
        SCOPED_TRACE (state);
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        setAllAwayFromDefaults (restored, normalised (random));
        load (restored, saved);
        EXPECT_EQ (valuesOf (restored), valuesOf (processor));

        juce::MemoryBlock savedAgain;
        restored.getStateInformation (savedAgain);
        EXPECT_EQ (savedAgain, saved) << saved.toString();
    };

    setAllAwayFromDefaults (processor);
    *processor.params.sigilRate = 0.37f;
    *processor.params.x = 12.34f;
    *processor.params.sigilSelect = 7;
    expectRoundTrip ("chosen values");
    EXPECT_EQ (restored.params.sigilSelect->getIndex(), 7);

    // Every range's two ends, then values anywhere; a toggle keeps any value it is given, but saves off or on.
    for (int round = 0; round < 200; ++round)
    {
        for (auto* parameter : processor.getParameters())
        {
            const auto value = round < 2 ? (float) round : normalised (random);
            const auto isToggle = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
            parameter->setValueNotifyingHost (isToggle ? std::round (value) : value);
        }

        expectRoundTrip ("round " + std::to_string (round));
    }
}

TEST_F (StateBlobTest, TheBlobIsOneElementWithAnAttributePerParameterInHostOrder)
{
    *processor.params.sigilSelect = 3;

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    ASSERT_GT (blob.getSize(), 8u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (blob.getData()), 4), "VC2!");

    const auto xml = ZorvaneAudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "ZORVANE_XML");
    EXPECT_EQ (xml->getNumChildElements(), 0);

    const juce::StringArray expectedNames{
        "ENTER_Portal",      "X",      "Y",          "XY_invert",    "Void",         "Void_Map",    "Dose",
        "Dose_Map",          "Secret", "Secret_Map", "Sigil_Enable", "Sigil_Select", "Sigil_Depth", "Sigil_Rate",
        "Sigil_Rate_Offset", "Attack", "Release",    "Mix",          "Post_Limiter"
    };
    ASSERT_EQ (xml->getNumAttributes(), expectedNames.size());

    for (int i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedNames[i]);

    EXPECT_EQ (xml->getStringAttribute ("X"), "50.0");
    EXPECT_EQ (xml->getStringAttribute ("Sigil_Select"), "3");
    EXPECT_EQ (xml->getStringAttribute ("Sigil_Enable"), "1");
    EXPECT_EQ (xml->getStringAttribute ("ENTER_Portal"), "0");
}

TEST_F (StateBlobTest, AMissingAttributeGivesItsParameterTheDefault)
{
    setAllAwayFromDefaults (processor);
    load (processor, blobOf ("<ZORVANE_XML Dose=\"200.0\" Unknown=\"3\"/>"));

    EXPECT_EQ (processor.params.dose->get(), 200.0f);
    EXPECT_EQ (processor.params.attack->get(), 1000.0f);
    EXPECT_EQ (processor.params.voidAmount->get(), 25.0f);
    EXPECT_EQ (processor.params.x->get(), 50.0f);
    EXPECT_FLOAT_EQ (processor.params.sigilRate->get(), 0.1f);
    EXPECT_EQ (processor.params.voidMap->getIndex(), 0);
    EXPECT_TRUE (processor.params.sigilEnable->get());
    EXPECT_FALSE (processor.params.enterPortal->get());
}

TEST_F (StateBlobTest, TheRootTagIsComparedWithoutRegardToCase)
{
    load (processor, blobOf ("<zorvane_xml Mix=\"40.0\"/>"));
    EXPECT_EQ (processor.params.mix->get(), 40.0f);
}

TEST_F (StateBlobTest, AttributeValuesAreReadWholeAndClampedOrCountAsMissing)
{
    struct Expectation
    {
        const char* attribute;
        const char* text;
        float expected; // in the parameter's own units: value, index or 0/1
    };

    const auto tinyNumberText = "0." + std::string (400, '0') + "1";
    const auto* tinyNumber = tinyNumberText.c_str();

    const std::vector<Expectation> groups[] = {
        // Clamped to the range, or the default for no number at all.
        {
            { "Sigil_Select", "40", 11 }, { "Sigil_Select", "-3", 0 },
            { "Sigil_Select", "5.9", 5 }, { "Void_Map", "99999999999999", 2 },
            { "Mix", "150", 100 },        { "Mix", "-5", 0 },
            { "Attack", "1e300", 5000 },  { "Attack", "-1e300", 1 },
            { "Attack", "1e400", 1000 },  { "Attack", "1e39222222222222222222", 1000 },
            { "Attack", "+12.5", 12.5f }, { "Sigil_Rate", "0.123", 0.12f },
            { "Mix", "nan", 100 },        { "Mix", "inf", 100 },
            { "Mix", "-inf", 100 },       { "Mix", "loud", 100 },
            { "Mix", "", 100 },           { "Sigil_Enable", "7", 1 },
            { "Sigil_Enable", "-1", 1 },  { "Sigil_Enable", "0", 0 },
            { "Sigil_Enable", "nan", 1 }, { "Post_Limiter", "0.5", 0 },
            { "Dose_Map", "NaN", 0 },
        },
        // A number only when the whole text is one, white space around it aside; never by a first part of it.
        {
            { "Mix", "1-2", 100 },        { "Mix", "5e", 100 },          { "Mix", "1..5", 100 },
            { "Mix", "+-5", 100 },        { "Mix", "5 5", 100 },         { "Mix", "0x10", 100 },
            { "Mix", ".", 100 },          { "Mix", "-", 100 },           { "Mix", "e5", 100 },
            { "Mix", " 50 ", 50 },        { "Mix", "&#9;50&#10;", 50 },  { "Mix", "+5", 5 },
            { "Mix", "5.", 5 },           { "Mix", ".5", 0.5f },         { "Mix", "4.2e1", 42 },
            { "Sigil_Select", "1-2", 0 }, { "Sigil_Select", "5e", 0 },   { "Sigil_Select", "1..5", 0 },
            { "Sigil_Select", "7 7", 0 }, { "Sigil_Select", "0x10", 0 }, { "Sigil_Select", "", 0 },
            { "Sigil_Select", " 7 ", 7 }, { "Sigil_Select", "+7", 7 },   { "Sigil_Select", "7e0", 7 },
            { "Post_Limiter", "0-1", 1 }, { "Post_Limiter", "0e", 1 },   { "Post_Limiter", "0..5", 1 },
            { "Post_Limiter", "+-0", 1 }, { "Post_Limiter", "0 0", 1 },  { "Post_Limiter", "0x0", 1 },
            { "Post_Limiter", "", 1 },    { "Post_Limiter", " 0 ", 0 },  { "Post_Limiter", "+0", 0 },
        },
        // Beyond a double's range: zero below it, and no number (the default) above it.
        {
            { "Mix", "1e-400", 0 },
            { "Mix", "-1e-400", 0 },
            { "Mix", tinyNumber, 0 },
            { "Mix", "1e400", 100 },
            { "Mix", "-1e400", 100 },
            { "Sigil_Select", "1e-400", 0 },
            { "Sigil_Select", "1e400", 0 },
            { "Post_Limiter", "1e-400", 0 },
            { "Post_Limiter", "-1e-400", 0 },
            { "Post_Limiter", tinyNumber, 0 },
            { "Post_Limiter", "1e400", 1 },
        },
    };

    for (const auto& group : groups)
    {
        for (const auto& c : group)
        {
            SCOPED_TRACE (juce::String (c.attribute) + "=\"" + c.text + "\"");
            setAllAwayFromDefaults (processor);
            load (processor, blobOf (juce::String ("<ZORVANE_XML ") + c.attribute + "=\"" + c.text + "\"/>"));

            auto* parameter = parameterForAttribute (c.attribute);
            ASSERT_NE (parameter, nullptr);

            if (auto* number = dynamic_cast<juce::AudioParameterFloat*> (parameter))
                EXPECT_FLOAT_EQ (number->get(), c.expected);
            else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
                EXPECT_EQ (choice->getIndex(), (int) c.expected);
            else
                EXPECT_EQ (parameter->getValue(), c.expected);
        }
    }
}

/* A host may run under a locale of its own: one with a decimal comma, or one that counts more characters as white
   space (C.UTF-8 counts the ideographic space U+3000). A state reads the same under any; the locales this machine
   has not built are left out. */
TEST_F (StateBlobTest, AStateReadsTheSameWhateverTheHostsLocale)
{
    struct RestoreLocale
    {
        ~RestoreLocale() { std::setlocale (LC_ALL, name.c_str()); }
        const std::string name = std::setlocale (LC_ALL, nullptr);
    } restoreLocale;

    for (const auto* locale : { "C", "C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8" })
    {
        if (std::setlocale (LC_ALL, locale) == nullptr)
            continue;

        SCOPED_TRACE (locale);
        setAllAwayFromDefaults (processor);
        load (processor, packed ("<ZORVANE_XML Dose=\"100.5\" Void=\"12,5\" Mix=\"40&#x3000;\"/>"));
        EXPECT_EQ (processor.params.dose->get(), 100.5f);
        EXPECT_EQ (processor.params.voidAmount->get(), 25.0f) << "a decimal comma gives the default";
        EXPECT_EQ (processor.params.mix->get(), 100.0f) << "a space beyond ASCII's gives the default";
    }
}

/* A host, or another plug-in in its process, may make a locale with a decimal comma and grouped thousands global. A
   state saved under it holds the numbers as the classic locale writes them, to the byte as the framework's own
   writer does, and reloads every parameter, in that process and in one with the classic locale. */
TEST_F (StateBlobTest, AStateSavedUnderAHostsGlobalLocaleIsTheClassicLocalesAndReloadsEveryParameter)
{
    setAllAwayFromDefaults (processor);
    *processor.params.x = 17.7f;
    *processor.params.sigilRate = 0.37f;
    *processor.params.sigilRateOffset = -42.42f;
    *processor.params.attack = 4175.17f;
    *processor.params.release = 1234.56f;

    juce::MemoryBlock classicState, frameworkState;

    {
        const testing_support::ScopedGlobalLocale classic (std::locale::classic());
        processor.getStateInformation (classicState);

        juce::XmlElement element ("ZORVANE_XML");

        for (auto* parameter : processor.getParameters())
        {
            const auto name = parameter->getName (50).replaceCharacter (' ', '_');

            if (auto* number = dynamic_cast<juce::AudioParameterFloat*> (parameter))
                element.setAttribute (name, (double) number->get());
            else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
                element.setAttribute (name, choice->getIndex());
            else
                element.setAttribute (name, parameter->getValue() >= 0.5f ? 1 : 0);
        }

        ZorvaneAudioProcessor::copyXmlToBinary (element, frameworkState);
    }

    EXPECT_EQ (classicState, frameworkState) << classicState.toString();
    juce::MemoryBlock commaState;

    {
        const testing_support::ScopedGlobalLocale comma (testing_support::commaLocale());
        processor.getStateInformation (commaState);

        ZorvaneAudioProcessor sameProcess;
        load (sameProcess, commaState);
        EXPECT_EQ (valuesOf (sameProcess), valuesOf (processor)) << commaState.toString();
    }

    EXPECT_EQ (commaState, classicState) << commaState.toString();

    ZorvaneAudioProcessor classicProcess;
    load (classicProcess, commaState);
    EXPECT_EQ (valuesOf (classicProcess), valuesOf (processor)) << commaState.toString();
}

TEST_F (StateBlobTest, DataThatIsNotOurStateChangesNothing)
{
    setAllAwayFromDefaults (processor);
    const auto before = valuesOf (processor);

    juce::MemoryBlock valid;
    processor.getStateInformation (valid);

    std::vector<juce::MemoryBlock> blobs{
        blobOf ("<OTHER_XML Mix=\"10.0\"/>"),
        blobOf ("<ZORVANE_XMLS Mix=\"10.0\"/>"),
        juce::MemoryBlock ("VC2!", 4),
        juce::MemoryBlock ("VC2!\xff\xff\xff\xff<ZORVANE_XML/>", 22),
        juce::MemoryBlock ("<ZORVANE_XML Mix=\"10.0\"/>", 26),
        // Malformed UTF-8 in an attribute, which the framework's XML reader would follow past the end.
        juce::MemoryBlock ("VC2!\x16\0\0\0<ZORVANE_XML Void=\"\xff V", 30),
    };

    // Elements nested deeper than any stack could follow.
    blobs.push_back (packed (("<OTHER_XML>" + juce::String::repeatedString ("<a>", 200000)).toStdString()));

    // Random bytes, with and without the framework's header, and every truncation of a valid blob.
    std::mt19937 random (1234);

    for (int i = 0; i < 200; ++i)
    {
        juce::MemoryBlock noise ((size_t) (random() % 300));

        for (size_t b = 0; b < noise.getSize(); ++b)
            noise[b] = (char) random();

        if (i % 2 == 0 && noise.getSize() >= 8)
            noise.copyFrom ("VC2!", 0, 4);

        blobs.push_back (noise);
    }

    for (size_t size = 0; size < valid.getSize(); ++size)
        blobs.emplace_back (valid.getData(), size);

    for (const auto& blob : blobs)
    {
        load (processor, blob);
        ASSERT_EQ (valuesOf (processor), before) << "blob of " << blob.getSize() << " bytes";
    }

    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (valid.getData(), -5);
    EXPECT_EQ (valuesOf (processor), before);
}

// A cut-off element would load the attributes before the cut and give every other parameter its default.
TEST_F (StateBlobTest, AStateCutShortAnywhereChangesNothing)
{
    setAllAwayFromDefaults (processor, 0.13f);
    juce::MemoryBlock whole;
    processor.getStateInformation (whole);
    const auto saved = valuesOf (processor);

    // Values apart from both the saved ones and the defaults, so that neither a load nor a reset goes unseen.
    setAllAwayFromDefaults (processor, 0.31f);
    const auto before = valuesOf (processor);

    const auto* bytes = static_cast<const char*> (whole.getData());
    const auto textSize = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    const auto text = juce::String::fromUTF8 (bytes + 8, textSize);
    const auto elementEnd = text.lastIndexOf (">") + 1; // the text may end in blanks, which hold no cut
    ASSERT_GT (elementEnd, text.indexOf ("Post_Limiter"));

    for (int cut = 0; cut < elementEnd; ++cut)
    {
        SCOPED_TRACE ("text cut before \"" + text.substring (cut, cut + 24) + "...\"");

        // The text zero-filled from the cut, its length field kept.
        auto zeroFilled = whole;
        std::memset (static_cast<char*> (zeroFilled.getData()) + 8 + cut, 0, (size_t) (textSize - cut));
        load (processor, zeroFilled);
        ASSERT_EQ (valuesOf (processor), before) << "zero-filled";

        // A length field that ends the text at the cut, the rest of the text still behind it.
        auto shortLength = whole;
        const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) cut);
        shortLength.copyFrom (&length, 4, 4);
        load (processor, shortLength);
        ASSERT_EQ (valuesOf (processor), before) << "length field " << cut;
    }

    // The whole blob, alone or followed by bytes that a host or a format wrapper appends, still restores.
    juce::MemoryOutputStream trailer;
    trailer.writeInt64 (0);
    trailer.writeInt64 (0x4141414141);
    trailer << "JUCEPrivateData";

    for (const auto& extra : { juce::MemoryBlock(), trailer.getMemoryBlock(), juce::MemoryBlock ("<a>\0\xff", 5) })
    {
        setAllAwayFromDefaults (processor, 0.31f);
        auto blob = whole;
        blob.append (extra.getData(), extra.getSize());
        load (processor, blob);
        EXPECT_EQ (valuesOf (processor), saved) << extra.getSize() << " bytes appended";
    }
}

TEST_F (StateBlobTest, OnlyAnElementThatEndsLoads)
{
    struct Case
    {
        std::string text;
        bool loads; // "Mix" becomes 40, or nothing changes
    };

    using namespace std::string_literals;
    const auto deep =
        (juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000)).toStdString();

    const Case cases[] = {
        { "<ZORVANE_XML Mix=\"40.0\"/>", true },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved --><ZORVANE_XML Mix='40.0' Note=\"a &gt; b &#65;\" "
          "/>\n",
          true },
        { "<ZORVANE_XML Mix=\"40.0\"><child a=\"1\"><inner/></child>text<![CDATA[<x>]]><!-- <y> --></ZORVANE_XML>",
          true },
        // Children nested deeper than any stack could follow.
        { "<ZORVANE_XML Mix=\"40.0\">" + deep + "</ZORVANE_XML>", true },
        // Not one well-formed document.
        { "<ZORVANE_XML Mix=\"40.0\"/><<unclosed", false },
        { "<ZORVANE_XML Mix=\"40.0\"/><ZORVANE_XML/>", false },
        { "<ZORVANE_XML Mix=\"40.0\" Mix=\"50.0\"/>", false },
        { "<ZORVANE_XML Mix=\"40.0\" Note=\"a < b\"/>", false },
        { "<ZORVANE_XML Mix=\"40.0\"><a></b></ZORVANE_XML>", false },
        // No entity is declared, so none is expanded.
        { "<!DOCTYPE z [<!ENTITY e \"1\">]><ZORVANE_XML Mix=\"40.0\"/>", false },
        { "<!DOCTYPE ZORVANE_XML><ZORVANE_XML Mix=\"40.0\"/>", false },
        { "<ZORVANE_XML Mix=\"40.0\" Note=\"&e;\"/>", false },
        { "<ZORVANE_XML Mix=\"40.0\" ", false },
        { "<ZORVANE_XML Mix=\"40.0\" Dose=", false },
        { "<ZORVANE_XML Mix=\"40.0\" Dose=200/>", false },
        { "<ZORVANE_XML Mix=\"40.0\" Dose=\"200\"", false },
        { "<ZORVANE_XML Mix=\"40.0\" /", false },
        { "<ZORVANE_XML Mix=\"40.0\">", false },
        { "<ZORVANE_XML Mix=\"40.0\"><child/>", false },
        { "<ZORVANE_XML Mix=\"40.0\"><child></ZORVANE_XML>", false },
        { "<ZORVANE_XML Mix=\"40.0\"><!-- </ZORVANE_XML>", false },
        { "<ZORVANE_XML Mix=\"40.0\">" + deep, false },
        { "<!-- <ZORVANE_XML Mix=\"40.0\"/>", false },
        // The framework's reader ends the text at a zero byte.
        { "<ZORVANE_XML Mix=\"40.0\"><child/>\0</ZORVANE_XML>"s, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substr (0, 120));
        setAllAwayFromDefaults (processor);
        const auto before = valuesOf (processor);
        load (processor, packed (c.text));

        if (c.loads)
        {
            EXPECT_EQ (processor.params.mix->get(), 40.0f);
            EXPECT_EQ (processor.params.attack->get(), 1000.0f) << "a missing attribute gives the default";
        }
        else
        {
            EXPECT_EQ (valuesOf (processor), before);
        }
    }
}

// Entities declared by the text would be expanded by a reader that follows them, without end for one that names
// itself: the state below crashed the host. Packed with and without the framework's zero byte in the count.
TEST_F (StateBlobTest, AStateDeclaringEntitiesChangesNothing)
{
    const std::string texts[] = {
        "<!DOCTYPE z [<!ENTITY e \"x&e;\">]><ZORVANE_XML Mix=\"&e;\"/>", // 57 bytes that crashed the host
        "<!DOCTYPE z [<!ENTITY a \"40\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><ZORVANE_XML Mix=\"&c;\"/>",
        "<!DOCTYPE z [<!ENTITY m \"40.0\">]><ZORVANE_XML Mix=\"&m;\"/>",
        "<!DOCTYPE z SYSTEM \"/dev/zero\"><ZORVANE_XML Mix=\"40.0\"/>",
        "<!DOCTYPE z [<!ENTITY % p \"x\"> %p;]><ZORVANE_XML Mix=\"40.0\"/>",
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);

        for (const auto zeroCounted : { false, true })
        {
            setAllAwayFromDefaults (processor);
            const auto before = valuesOf (processor);

            auto blob = packed (text);
            const auto count = juce::ByteOrder::swapIfBigEndian ((juce::uint32) (text.size() + (zeroCounted ? 1 : 0)));
            blob.copyFrom (&count, 4, 4);
            load (processor, blob);
            EXPECT_EQ (valuesOf (processor), before) << (zeroCounted ? "zero counted" : "zero not counted");
        }
    }
}

/* One changed byte anywhere in a saved state either leaves every parameter as it was or loads the state whole:
   every parameter then holds its saved value, but for the one whose attribute the byte lies in. A reader that
   stops at a bad value and resets the rest would load half a project. Each edit is loaded over two different
   states, so a parameter that a load leaves alone shows too. */
TEST_F (StateBlobTest, EverySingleByteEditOfASavedStateLoadsWholeOrChangesNothing)
{
    setAllAwayFromDefaults (processor, 0.13f);
    juce::MemoryBlock whole;
    processor.getStateInformation (whole);
    const auto saved = valuesOf (processor);

    ZorvaneAudioProcessor other;
    setAllAwayFromDefaults (other, 0.31f);
    setAllAwayFromDefaults (processor, 0.42f);
    const std::vector<std::vector<float>> starts{ valuesOf (processor), valuesOf (other) };
    ZorvaneAudioProcessor* targets[] = { &processor, &other };

    const auto textSize = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (whole.getData(), 4));
    int loadedWhole = 0;

    for (int position = 8; position < 8 + textSize; ++position)
    {
        for (const char replacement : { '&', '<', '>', '"', '\'', '=', ';', ' ', 'x', '0', '\0', '\xff' })
        {
            auto edited = whole;
            edited[(size_t) position] = replacement;

            for (size_t t = 0; t < 2; ++t)
            {
                for (size_t i = 0; i < starts[t].size(); ++i)
                    targets[t]->getParameters()[(int) i]->setValue (starts[t][i]);

                load (*targets[t], edited);
                const auto values = valuesOf (*targets[t]);

                if (values == starts[t])
                    continue;

                int unlikeTheSaved = 0;

                for (size_t i = 0; i < values.size(); ++i)
                    unlikeTheSaved += values[i] != saved[i] ? 1 : 0;

                ASSERT_LE (unlikeTheSaved, 1)
                    << "byte " << position - 8 << " of the text made '" << replacement << "': a state loaded in part";
                ++loadedWhole;
            }
        }
    }

    EXPECT_GT (loadedWhole, 0) << "no edit loads, so the test shows nothing";

    // An '&' in one value and a ';' in a later one: the attributes between them must not vanish.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (whole.getData()) + 8, textSize);
    const auto swallowing = text.replace ("Void=\"", "Void=\"&").replace ("Mix=\"", "Mix=\";");
    setAllAwayFromDefaults (processor, 0.42f);
    const auto before = valuesOf (processor);
    load (processor, packed (swallowing.toStdString()));
    EXPECT_EQ (valuesOf (processor), before);
}

// A text longer than any state the plug-in writes is refused before it is read, however well-formed.
TEST_F (StateBlobTest, AStateTextLongerThanTheLimitIsRefusedWhole)
{
    // The longest text read, with the saved attributes in front of a long one that matches no parameter.
    const auto textOfSize = [] (int size)
    {
        const std::string front = "<ZORVANE_XML Mix=\"40.0\" Padding=\"";
        const std::string back = "\"/>";
        return front + std::string ((size_t) size - front.size() - back.size(), 'p') + back;
    };

    for (const auto& [size, loads] : { std::pair (maxStateTextBytes, true), std::pair (maxStateTextBytes + 1, false),
                                       std::pair (10 * maxStateTextBytes, false) })
    {
        SCOPED_TRACE (size);
        setAllAwayFromDefaults (processor);
        const auto before = valuesOf (processor);

        auto blob = packed (textOfSize (size));
        const auto count = juce::ByteOrder::swapIfBigEndian ((juce::uint32) size);
        blob.copyFrom (&count, 4, 4);
        load (processor, blob);

        if (loads)
            EXPECT_EQ (processor.params.mix->get(), 40.0f);
        else
            EXPECT_EQ (valuesOf (processor), before);
    }
}
