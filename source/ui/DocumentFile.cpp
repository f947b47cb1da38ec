// Reading dropped LAYOUT and HELP document files as text, and watching them for saves.
#include "ui/DocumentFile.h"

#include "input/RegularFile.h"

#include <algorithm>
#include <initializer_list>

namespace
{
/** Whether the text that the framework decodes from these leading bytes begins with "{": after a
    UTF-16 byte-order mark (either order), after a UTF-8 one, or at the very first byte.
*/
bool textBeginsWithBrace (const unsigned char* bytes, int numBytes)
{
    const auto startsWith = [bytes, numBytes] (std::initializer_list<unsigned char> prefix)
    {
        return numBytes >= (int) prefix.size() && std::equal (prefix.begin(), prefix.end(), bytes);
    };

    if (startsWith ({ 0xfe, 0xff }))
        return startsWith ({ 0xfe, 0xff, 0x00, '{' });

    if (startsWith ({ 0xff, 0xfe }))
        return startsWith ({ 0xff, 0xfe, '{', 0x00 });

    if (startsWith ({ 0xef, 0xbb, 0xbf }))
        return startsWith ({ 0xef, 0xbb, 0xbf, '{' });

    return startsWith ({ '{' });
}
} // namespace

juce::File documentFileAt (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::File documentFileAt (const std::filesystem::path& path)
{
    const auto text = path.u8string();
    return documentFileAt (juce::String::fromUTF8 (reinterpret_cast<const char*> (text.data()), (int) text.size()));
}

bool mayHoldDocument (const juce::File& file)
{
    const auto head = readRegularFileHead (file.getFullPathName().toStdString(), 4);
    return textBeginsWithBrace (reinterpret_cast<const unsigned char*> (head.data()), (int) head.size());
}

std::string readDocumentText (const juce::File& file)
{
    const auto content = readRegularFile (file.getFullPathName().toStdString(), (std::size_t) maxDocumentBytes);

    if (content.result != FileReadResult::read)
        return {};

    return juce::String::createStringFromData (content.bytes.data(), (int) content.bytes.size()).toStdString();
}

std::optional<DroppedDocument> readDroppedDocument (const juce::StringArray& files, const char* fileType)
{
    if (files.isEmpty() || files[0].isEmpty())
        return std::nullopt;

    const auto file = documentFileAt (files[0]);

    // Most files dragged onto a plug-in window are audio: their first bytes turn them away unread. One
    // that begins like a document but is far too large is left unread by readDocumentText.
    if (!mayHoldDocument (file))
        return std::nullopt;

    auto watch = std::make_unique<WatchedFile> (file.getFullPathName().toStdString());
    const auto text = readDocumentText (file);

    if (text.empty() || text.front() != '{')
        return std::nullopt;

    auto json = nlohmann::json::parse (text, nullptr, false);

    if (json.is_discarded() || !json.is_object())
        return std::nullopt;

    const auto type = json.find ("FileType");

    if (type == json.end() || *type != fileType)
        return std::nullopt;

    return DroppedDocument{ std::move (watch), std::move (json) };
}

std::optional<std::string> readChangedDocument (WatchedFile* watcher)
{
    if (watcher == nullptr || !watcher->hasChanged())
        return std::nullopt;

    watcher->update();
    return readDocumentText (documentFileAt (watcher->path));
}
