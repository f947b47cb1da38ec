// Making a file and the folders that lead to it, beside others making them at the same moment.
#pragma once

#include <string>

/** Makes the folders on the path and the file at its end where they are missing, empty, as
    juce::File::create does and with its modes: folders 0777 and the file 0644, both less the umask. A file
    there already, of any kind, is left as it is, and a link at the path leading nowhere makes the file it
    leads to. What another process or thread makes at the same moment counts as made here too: two first
    accesses at once in a home without the folders would otherwise leave one of them with no file. Failures
    are left for the open that follows to find. */
void createFileAndFolders (const std::string& path);
