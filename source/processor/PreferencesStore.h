// The per-user preferences file: integers by key, shared by every instance of the plug-in.
#pragma once

#include <cstddef>
#include <string>

inline const std::string preferencesFileName{ "ZV_pref.json" };
inline const std::string firstLaunchKey{ "FIRSTLAUNCH" };
inline const std::string nauseaKey{ "NAUSEA" };

/** The largest preferences file that is read, in bytes; a larger one is bad content, as text that is not
    JSON is. The plug-in's own file is a line of integers, and reading a file far beyond that would stall
    the thread that creates an instance or opens the window, five times over in a processor's constructor.
*/
constexpr std::size_t maxPreferencesBytes = 1 << 20;

// The full path of the file: the "Grimwald" folder in the user's application-data folder.
std::string getPreferencesFilePath();

/* Reads and writes of every instance, in every process, take turns through a lock on the file itself. An
   access waits while others take their turns, and gives up when it sees none taken for a quarter of a second
   (a read) or a second (a write), or, however many turns others take, after 60 times that: a read then reads
   without the lock, and a write leaves the file as it is. After a whole wait gives up, accesses wait a tenth
   as long for half a minute. */

// Fills value from the file and returns true when the file holds an integer (or a boolean, as 0 or 1) for
// the key; otherwise returns false and leaves value as it was, so callers pass their default in it.
bool readIntPreference (const std::string& key, int& value) noexcept;

/** Sets the key in the file, keeping every other member; a file removed while the write waited for its lock
    is made anew and waited for again, three times at most, each wait bounded as above. Content that is bad
    (not a JSON object, larger than maxPreferencesBytes, nested deeper than maxJsonNesting) is replaced by an
    object holding only the key. A file that is there but cannot be read (no permission, an I/O error, not a
    regular file) is left as it is, as is one that cannot be written, one that the key would make larger than
    maxPreferencesBytes, one whose lock cannot be had, and one whose write fails: it may hold the user's
    settings. Failures are silent.
*/
void writeIntPreference (const std::string& key, int value) noexcept;
