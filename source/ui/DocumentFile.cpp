// Reading a dropped or watched LAYOUT or HELP document file as text.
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
