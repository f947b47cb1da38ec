// The help overlay: per-control texts from the HELP document and value boxes beside the controls.
#include "ui/HelpPanel.h"

#include "ui/DocumentFile.h"
#include "ui/EmbeddedResources.h"
#include "ui/JsonInteger.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace
{
constexpr int maxPlaces = 10;

std::string embeddedHelpText()
{
    return { EmbeddedResources::help_json, (size_t) EmbeddedResources::help_jsonSize };
}

// Each font gets a typeface of its own, made from the embedded Hack data.
juce::Font makeHackFont (float height)
{
    if (EmbeddedResources::HackRegular_ttfSize <= 0)
        return juce::Font (height);

    auto typeface = juce::Typeface::createSystemTypefaceFor (EmbeddedResources::HackRegular_ttf,
                                                             (size_t) EmbeddedResources::HackRegular_ttfSize);
    return juce::Font (typeface).withHeight (height);
}

// The library converts true and false to numbers; a font size must be a number.
float readFontSize (const nlohmann::json& value)
{
    if (!value.is_number())
        throw std::invalid_argument ("font size is not a number");

    // Within the framework's own font-height limits, so that the conversion to float is defined.
    return (float) juce::jlimit (0.1, 10000.0, value.get<double>());
}

juce::String formatValue (double value, int places, const std::string& units)
{
    std::ostringstream text;
    text.imbue (std::locale::classic());
    text << std::fixed << std::setprecision (places) << value << ' ' << units;
    return juce::String::fromUTF8 (text.str().c_str());
}
} // namespace

HelpPanel::HelpPanel (std::shared_ptr<InstanceStorage> storage) : instanceStorage (std::move (storage))
{
    loadFromText (embeddedHelpText());

    background.setComponentID ("Background");
    addAndMakeVisible (background);

    paramNameBox.setComponentID ("Param Name Box");
    textBox.setComponentID ("Text Box");
    addChildComponent (paramNameBox);
    addChildComponent (textBox);

    titleFont = makeHackFont (15.0f);
    textFont = makeHackFont (13.0f);
    toolTipFont = std::make_shared<juce::Font> (makeHackFont (toolTipFontSize));
    subtextFont = makeHackFont (11.0f);

    if (const auto found = entries.find ("Default"); found != entries.end())
        showTexts (found->second);

    // Value boxes exist only for the embedded document's entries.
    for (const auto& [name, entry] : entries)
    {
        auto box = std::make_unique<ToolTip> (toolTipFont);
        box->setComponentID (juce::String::fromUTF8 (entry.toolTipId.c_str()));
        addChildComponent (*box);
        toolTips[name] = std::move (box);
    }

    setComponentID ("Help Panel");
    setInterceptsMouseClicks (false, false);
    visibilityChanged();
}

HelpPanel::~HelpPanel()
{
    stopTimer();
}

void HelpPanel::setHoverAreas (const HoverAreas& areas)
{
    hoverAreas = areas;
}

void HelpPanel::loadFromText (std::string text)
{
    entries.clear();

    try
    {
        readDocument (nlohmann::json::parse (text), entries, toolTipFontSize);
    }
    catch (...)
    {
        // Whatever was read before the failure stays; there is no fallback.
    }
}

void HelpPanel::readDocument (const nlohmann::json& json, Entries& entriesRead, float& fontSizeRead)
{
    fontSizeRead = readFontSize (json.at ("Tool Tip Font Size"));

    if (!json.contains ("Help Text"))
        return;

    const auto& helpText = json.at ("Help Text");

    if (!helpText.is_object())
        throw std::invalid_argument ("\"Help Text\" is not an object");

    for (const auto& [name, value] : helpText.items())
    {
        auto& entry = entriesRead[name];
        entry.toolTipId = name + " Tooltip";
        entry.title = value.at ("title").get<std::string>();
        entry.name = name;
        entry.text = value.at ("text").get<std::string>();
        entry.subtext = value.at ("subtext").get<std::string>();
        entry.units = value.at ("units").get<std::string>();
        entry.places = juce::jlimit (0, maxPlaces, readJsonInteger (value.at ("places")));

        if (value.contains ("behind"))
            entry.behind = value.at ("behind").get<bool>();
    }
}

bool HelpPanel::loadDroppedFile (const juce::StringArray& files)
{
    auto dropped = readDroppedDocument (files, "HELP");

    if (!dropped)
        return false;

    try
    {
        Entries entriesRead;
        auto fontSizeRead = toolTipFontSize;
        readDocument (dropped->json, entriesRead, fontSizeRead);

        instanceStorage->helpFileWatcher = std::move (dropped->watch);
        entries = std::move (entriesRead);
        toolTipFontSize = fontSizeRead;
    }
    catch (...)
    {
        // Values of the wrong type: the file is refused.
        return false;
    }

    toolTipFont->setHeight (toolTipFontSize);
    repaint();
    return true;
}

void HelpPanel::reloadWatchedFile()
{
    try
    {
        auto text = readChangedDocument (instanceStorage->helpFileWatcher.get());

        if (!text)
            return;

        loadFromText (std::move (*text));
        toolTipFont->setHeight (toolTipFontSize);
        repaint();
    }
    catch (...)
    {
        // Nothing may escape a timer callback. The watch moved on before the reload, so a reload that
        // failed is not run again at every tick, only after the next save.
    }
}

juce::Component* HelpPanel::findControl (const std::string& name) const
{
    auto* parent = getParentComponent();

    if (parent == nullptr || name.empty())
        return nullptr;

    return parent->findChildWithID (juce::String::fromUTF8 (name.c_str()));
}

std::string HelpPanel::findEntryAt (juce::Point<int> point) const
{
    const HelpEntry* best = nullptr;
    int bestIndex = -1;

    for (const auto& [name, entry] : entries)
    {
        const auto area = hoverAreas.find (entry.name);

        if (area == hoverAreas.end())
            continue;

        const auto& r = area->second;
        const auto inside = point.x >= r.getX() && point.y >= r.getY()
                            && (juce::int64) point.x < (juce::int64) r.getX() + r.getWidth()
                            && (juce::int64) point.y < (juce::int64) r.getY() + r.getHeight();
        auto* control = findControl (entry.name);

        if (!inside || control == nullptr || !control->isVisible())
            continue;

        const auto index = getParentComponent()->getIndexOfChildComponent (control);
        const auto better =
            best == nullptr || (best->behind && !entry.behind) || (best->behind == entry.behind && index > bestIndex);

        if (better)
        {
            best = &entry;
            bestIndex = index;
        }
    }

    return best != nullptr ? best->name : std::string ("Default");
}

juce::String HelpPanel::valueTextFor (const HelpEntry& entry)
{
    auto* control = findControl (entry.name);

    if (auto* slider = dynamic_cast<juce::Slider*> (control))
    {
        const auto value = slider->getValue();

        if (value != writtenValue.value || entry.places != writtenValue.places || entry.units != writtenValue.units)
            writtenValue = { value, entry.places, entry.units, formatValue (value, entry.places, entry.units) };

        return writtenValue.text;
    }

    if (auto* button = dynamic_cast<juce::Button*> (control))
        return button->getToggleState() ? "On" : "Off";

    return {};
}

void HelpPanel::followMouse (juce::Point<int> mousePosition, bool mouseButtonHeld)
{
    if (!mouseButtonHeld)
        currentEntry = findEntryAt (mousePosition);

    static const HelpEntry noEntry;
    const auto found = entries.find (currentEntry);
    const auto& entry = found != entries.end() ? found->second : noEntry;

    showTexts (entry);

    // An entry that only a later document brought has no value box: then none is shown.
    ToolTip* shownBox = nullptr;

    if (const auto box = toolTips.find (currentEntry); box != toolTips.end())
    {
        shownBox = box->second.get();
        shownBox->setText (valueTextFor (entry));
        shownBox->setVisible (true);
    }

    for (const auto& [name, box] : toolTips)
        if (box.get() != shownBox && box->isVisible())
            box->setVisible (false);
}

void HelpPanel::showTexts (const HelpEntry& entry)
{
    shownTitle = juce::String::fromUTF8 (entry.title.c_str());
    shownText = juce::String::fromUTF8 (entry.text.c_str());
    shownSubtext = juce::String::fromUTF8 (entry.subtext.c_str());
    layOutTexts();
}

HelpTextLayout::Texts HelpPanel::getTextsToShow() const
{
    return { shownTitle, shownText, shownSubtext, paramNameBox.getBounds(), textBox.getBounds() };
}

void HelpPanel::layOutTexts()
{
    const auto before = textLayout.getDrawnArea();

    if (textLayout.layOut (getTextsToShow(), titleFont, textFont, subtextFont))
        repaint (before.getUnion (textLayout.getDrawnArea()));
}

void HelpPanel::childBoundsChanged (juce::Component* child)
{
    // The layout moves the title's and the texts' boxes.
    if (child == &paramNameBox || child == &textBox)
        layOutTexts();
}

void HelpPanel::timerCallback()
{
    if (!isVisible())
        return;

    reloadWatchedFile();
    followMouse (getLocalPoint (nullptr, pointer.getScreenPosition()),
                 juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown());
}

void HelpPanel::visibilityChanged()
{
    // A hidden panel has nothing to follow: its window costs no tick for it.
    if (isVisible())
        startTimer (16);
    else
        stopTimer();
}

void HelpPanel::parentHierarchyChanged()
{
    // The window's mouse events tell where the pointer is over its controls.
    pointer.watch (getParentComponent());
}

void HelpPanel::paint (juce::Graphics&) {}

void HelpPanel::paintOverChildren (juce::Graphics& g)
{
    // Laid out already when the texts changed, which repainted them.
    textLayout.layOut (getTextsToShow(), titleFont, textFont, subtextFont);
    textLayout.draw (g, PhysicalPixelGrid (g, *this));
}
