// The per-user preferences file: integers by key, shared by every instance of the plug-in.
#pragma once

#include <string>

inline const std::string preferencesFileName{ "ZV_pref.json" };
inline const std::string firstLaunchKey{ "FIRSTLAUNCH" };
inline const std::string nauseaKey{ "NAUSEA" };

// The full path of the file: the "Grimwald" folder in the user's application-data folder.
std::string getPreferencesFilePath();

// Fills value from the file and returns true when the file holds an integer (or a boolean, as 0 or 1) for
// the key; otherwise returns false and leaves value as it was, so callers pass their default in it.
bool readIntPreference (const std::string& key, int& value) noexcept;

// Sets the key in the file, keeping every other member. Content that is not a JSON object or nests deeper than
// maxJsonNesting is replaced by an object holding only the key. Failures are silent: the file keeps its old content.
void writeIntPreference (const std::string& key, int value) noexcept;
