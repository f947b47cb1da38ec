// Reading dropped LAYOUT and HELP document files as text, and watching them for saves.
#include "ui/DocumentFile.h"

juce::File documentFileAt (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::File documentFileAt (const std::filesystem::path& path)
{
    const auto text = path.u8string();
    return documentFileAt (juce::String::fromUTF8 (reinterpret_cast<const char*> (text.data()), (int) text.size()));
}

std::string readDocumentText (const juce::File& file)
{
    return file.loadFileAsString().toStdString();
}

std::optional<DroppedDocument> readDroppedDocument (const juce::StringArray& files, const char* fileType)
{
    if (files.isEmpty() || files[0].isEmpty())
        return std::nullopt;

    const auto file = documentFileAt (files[0]);
    const auto text = readDocumentText (file);

    if (text.empty() || text.front() != '{')
        return std::nullopt;

    auto json = nlohmann::json::parse (text, nullptr, false);

    if (json.is_discarded() || !json.is_object())
        return std::nullopt;

    const auto type = json.find ("FileType");

    if (type == json.end() || *type != fileType)
        return std::nullopt;

    return DroppedDocument{ file, std::move (json) };
}

std::unique_ptr<WatchedFile> watchDocument (const juce::File& file)
{
    return std::make_unique<WatchedFile> (file.getFullPathName().toStdString());
}

std::optional<std::string> readChangedDocument (const WatchedFile* watcher)
{
    if (watcher == nullptr || !watcher->hasChanged())
        return std::nullopt;

    return readDocumentText (documentFileAt (watcher->path));
}
