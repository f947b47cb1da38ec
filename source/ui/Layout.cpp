// The LAYOUT document: component geometry and images by component name, and their application.
#include "ui/Layout.h"

#include "ui/CachedImage.h"
#include "ui/DocumentFile.h"
#include "ui/EmbeddedResources.h"
#include "ui/GloamImageButton.h"
#include "ui/JsonInteger.h"
#include "input/JsonWithinNesting.h"
#include "ui/ResourceRegistry.h"
#include "ui/TextureSlider.h"

#include <limits>
#include <stdexcept>

struct Layout::Document
{
    RectangleTable bounds;
    RectangleTable hitboxes;
    RectangleTable hoverAreas;
    AssetTable assets;
    std::unordered_map<std::string, int> handleOffsets;
    int uiWidth = 0;
    int uiHeight = 0;
    int uiBoringHeight = 0;
    int uiBannerHeight = 0;
};

namespace
{
std::string embeddedLayoutText()
{
    return { EmbeddedResources::layout_json, (size_t) EmbeddedResources::layout_jsonSize };
}

// Where the format asks for an object, nothing else will do.
const nlohmann::json& requireObject (const nlohmann::json& value)
{
    if (!value.is_object())
        throw std::invalid_argument ("expected an object");

    return value;
}

// A rectangle whose far edges would leave the int range is as wrong as a coordinate that does.
juce::Rectangle<int> readRectangle (const nlohmann::json& value)
{
    requireObject (value);
    const auto x = readJsonInteger (value.at ("x"));
    const auto y = readJsonInteger (value.at ("y"));
    const auto w = readJsonInteger (value.at ("w"));
    const auto h = readJsonInteger (value.at ("h"));
    const auto fits = [] (juce::int64 edge)
    {
        return edge >= std::numeric_limits<int>::min() && edge <= std::numeric_limits<int>::max();
    };

    if (!fits ((juce::int64) x + w) || !fits ((juce::int64) y + h))
        throw std::out_of_range ("rectangle out of range");

    return { x, y, w, h };
}

bool encloses (juce::Rectangle<int> outer, juce::Rectangle<int> inner)
{
    return outer.getX() <= inner.getX() && outer.getY() <= inner.getY() && outer.getRight() >= inner.getRight()
           && outer.getBottom() >= inner.getBottom();
}

bool holdsEmbeddedImage (const std::unordered_map<std::string, std::string>& roles, const std::string& role)
{
    const auto file = roles.find (role);
    return file != roles.end() && hasResource (getResourceRegistry(), file->second);
}

// The picture of the role's file; a null image when the role is missing or its file is not embedded.
juce::Image embeddedImage (const std::unordered_map<std::string, std::string>& roles, const std::string& role)
{
    const auto file = roles.find (role);
    return file != roles.end() ? loadEmbeddedImage (file->second) : juce::Image();
}

void applyImages (TextureSlider& knob, const std::unordered_map<std::string, std::string>& roles)
{
    const auto filmstrip = embeddedImage (roles, "filmstrip");

    if (!filmstrip.isValid())
        return;

    knob.filmstripImage = filmstrip;
    knob.numFrames = TextureSlider::framesPerFilmstrip;
    knob.frameWidth = filmstrip.getWidth();
    knob.frameHeight = filmstrip.getHeight() / TextureSlider::framesPerFilmstrip;
    knob.repaint();
}

void applyImages (GloamImageButton& button, const std::unordered_map<std::string, std::string>& roles)
{
    const auto unset = embeddedImage (roles, "unset");
    const auto over = holdsEmbeddedImage (roles, "over") ? embeddedImage (roles, "over") : unset;
    const auto set = embeddedImage (roles, "set");

    setStateImages (button, unset, over, set);
}

void applyImages (juce::ImageComponent& component, const std::unordered_map<std::string, std::string>& roles)
{
    if (holdsEmbeddedImage (roles, "image"))
        component.setImage (embeddedImage (roles, "image"));
}
} // namespace

std::string joinLayoutKey (const std::string& parentKey, const std::string& childName)
{
    return parentKey + "-" + childName;
}

Layout::Layout (std::shared_ptr<InstanceStorage> storage) : instanceStorage (std::move (storage))
{
    loadFromText (embeddedLayoutText());
    startTimer (62);
}

Layout::~Layout()
{
    stopTimer();
}

void Layout::loadFromText (const std::string& text)
{
    if (!tryLoad (text))
    {
        // The embedded document cannot fail in a sound build; if it ever did, the layout in force stays.
        if (tryLoad (embeddedLayoutText()))
            layoutChanged.emit();

        status = failedStatus;
    }

    layoutChanged.emit();
}

bool Layout::tryLoad (const std::string& text)
{
    try
    {
        commit (readDocument (nlohmann::json::parse (text)));
        return true;
    }
    catch (...)
    {
        return false;
    }
}

Layout::Document Layout::readDocument (const nlohmann::json& json)
{
    Document document;
    const auto& constants = requireObject (json.at ("Constants"));
    document.uiWidth = readJsonInteger (constants.at ("UI WIDTH"));
    document.uiHeight = readJsonInteger (constants.at ("UI HEIGHT"));
    document.uiBoringHeight = readJsonInteger (constants.at ("UI BORING HEIGHT"));
    document.uiBannerHeight = readJsonInteger (constants.at ("UI BANNER HEIGHT"));

    // The library keeps an object's members sorted by name, byte by byte: entries are visited in that order.
    if (json.contains ("Components"))
    {
        for (const auto& [name, value] : requireObject (json.at ("Components")).items())
        {
            readComponent (document, name, value);

            if (value.is_object() && value.contains ("handle offset"))
                document.handleOffsets[name + " handle offset"] = readJsonInteger (value.at ("handle offset"));
        }
    }

    return document;
}

void Layout::readComponent (Document& document, const std::string& key, const nlohmann::json& value, int depth)
{
    // A window nests its components a few levels deep; a damaged or hostile file nesting them thousands of
    // levels deep would exhaust the stack of this recursion, so it breaks the format instead.
    if (depth > maxJsonNesting)
        throw std::length_error ("components nested too deeply");

    // The first entry that gives a key its bounds wins, children included; a value that is not an
    // object describes nothing.
    if (document.bounds.count (key) != 0 || !value.is_object())
        return;

    const auto hasBounds = value.contains ("bounds");

    if (hasBounds)
        document.bounds[key] = readRectangle (value.at ("bounds"));

    if (value.contains ("hitbox"))
        document.hitboxes[key] = readRectangle (value.at ("hitbox"));
    else if (hasBounds)
        document.hitboxes[key] = document.bounds[key];

    if (value.contains ("hover"))
        document.hoverAreas[key] = readRectangle (value.at ("hover"));
    else if (hasBounds)
        document.hoverAreas[key] = document.bounds[key];

    if (value.contains ("assets"))
        for (const auto& [role, file] : requireObject (value.at ("assets")).items())
            document.assets[key][role] = file.get<std::string>();

    if (value.contains ("children"))
        for (const auto& [childName, childValue] : requireObject (value.at ("children")).items())
            readComponent (document, joinLayoutKey (key, childName), childValue, depth + 1);
}

void Layout::commit (Document&& document)
{
    bounds = std::move (document.bounds);
    hitboxes = std::move (document.hitboxes);
    hoverAreas = std::move (document.hoverAreas);
    assets = std::move (document.assets);
    handleOffsets = std::move (document.handleOffsets);
    uiWidth = document.uiWidth;
    uiHeight = document.uiHeight;
    uiBoringHeight = document.uiBoringHeight;
    uiBannerHeight = document.uiBannerHeight;
    status.clear();
}

void Layout::applyTo (juce::Component* parent, bool setParentSize, const std::string& keyPrefix)
{
    if (parent == nullptr)
        return;

    if (setParentSize)
        parent->setBounds (parent->getX(), parent->getY(), uiWidth, uiHeight);

    const auto numChildren = parent->getNumChildComponents();

    for (int i = 0; i < numChildren; ++i)
    {
        auto* child = parent->getChildComponent (i);

        if (child == nullptr)
            continue;

        const auto id = child->getComponentID().toStdString();
        const auto key = keyPrefix.empty() ? id : joinLayoutKey (keyPrefix, id);

        const auto foundBounds = bounds.find (key);
        const auto layoutBounds = foundBounds != bounds.end() ? foundBounds->second : juce::Rectangle<int>();
        const auto foundHitbox = hitboxes.find (key);
        const auto hitbox = foundHitbox != hitboxes.end() ? foundHitbox->second : layoutBounds;

        // A hitbox larger than the bounds becomes the component's area, so all of it takes the mouse;
        // the offset says where the bounds lie inside it.
        juce::Point<int> offset;

        if (encloses (hitbox, layoutBounds))
        {
            child->setBounds (hitbox);
            offset = layoutBounds.getPosition() - hitbox.getPosition();
        }
        else
        {
            child->setBounds (layoutBounds);
        }

        const auto roles = assets.find (key);

        if (auto* knob = dynamic_cast<TextureSlider*> (child))
        {
            knob->imageOffset = offset;

            if (roles != assets.end())
                applyImages (*knob, roles->second);
        }
        else if (auto* button = dynamic_cast<GloamImageButton*> (child))
        {
            button->setHitbox (hitbox);

            if (roles != assets.end())
                applyImages (*button, roles->second);
        }
        else if (auto* imageComponent = dynamic_cast<juce::ImageComponent*> (child))
        {
            if (roles != assets.end())
                applyImages (*imageComponent, roles->second);
        }

        if (child->getNumChildComponents() > 0)
            applyTo (child, false, key);
    }
}

bool Layout::loadDroppedFile (const juce::StringArray& files)
{
    auto dropped = readDroppedDocument (files, "LAYOUT");

    if (!dropped)
        return false;

    try
    {
        auto document = readDocument (dropped->json);
        instanceStorage->layoutFileWatcher = std::move (dropped->watch);
        commit (std::move (document));
    }
    catch (...)
    {
        // Values of the wrong type: the file is refused.
        return false;
    }

    layoutChanged.emit();
    return true;
}

void Layout::timerCallback()
{
    try
    {
        const auto text = readChangedDocument (instanceStorage->layoutFileWatcher.get());

        if (!text)
            return;

        // A save that breaks the document falls back to the embedded one; the watch goes on, so the
        // corrected save loads at the next change.
        loadFromText (*text);
    }
    catch (...)
    {
        // Nothing may escape a timer callback. The watch moved on before the reload, so a reload that
        // failed is not run again at every tick, only after the next save.
    }
}
