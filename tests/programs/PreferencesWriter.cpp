// A process that writes the preferences file, for the tests of writers in several processes at once. It
// finds the file as the plug-in does, through HOME.
//
//   zorvane_preferences_writer keys <writer> <keys> <rounds> <start file>
//       waits for the start file, then writes each of its keys <writer>K<n> as many rounds, the round as value;
//   zorvane_preferences_writer steps <first step> <descriptor>
//       writes step after step from the first on, telling each step it finished by a byte on the descriptor,
//       until it is killed;
//   zorvane_preferences_writer first <writer> <folder> <rounds> <read first> <descriptor>
//       for each round r, waits for a shared lock on the file "gate<r>" in the folder, then takes "home<r>" in it
//       as the home folder, reads its key <writer> there when <read first> is 1, and writes it, the round as
//       value; tells each round it finished by a byte on the descriptor.
#include "PreferencesWriterSteps.h"
#include "processor/PreferencesStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
int writeKeys (const std::string& writer, int keys, int rounds, const char* startFile)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (60);

    while (::access (startFile, F_OK) != 0)
    {
        if (std::chrono::steady_clock::now() > giveUp)
            return 2;

        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    for (int round = 0; round < rounds; ++round)
        for (int key = 0; key < keys; ++key)
            writeIntPreference (preferences_writer::keyOf (writer, key), round);

    return 0;
}

int writeSteps (int first, int told)
{
    for (int step = first; step < first + 1000000; ++step)
    {
        writeIntPreference (preferences_writer::keyOfStep (step), preferences_writer::valueOfStep (step));

        if (::write (told, "s", 1) != 1)
            return 3;
    }

    return 0;
}

// The test holds each round's gate until every writer waits at it, and its release wakes them all at once.
int writeFirstInFreshHomes (const std::string& writer, const std::string& folder, int rounds, bool readFirst, int told)
{
    for (int round = 0; round < rounds; ++round)
    {
        const auto gate = ::open ((folder + "/gate" + std::to_string (round)).c_str(), O_RDONLY | O_CLOEXEC);

        if (gate < 0 || ::flock (gate, LOCK_SH) != 0)
            return 4;

        ::close (gate);
        ::setenv ("HOME", (folder + "/home" + std::to_string (round)).c_str(), 1);
        int value = 0;

        if (readFirst)
            readIntPreference (writer, value);

        writeIntPreference (writer, round);

        if (::write (told, "r", 1) != 1)
            return 3;
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc == 6 && std::strcmp (argv[1], "keys") == 0)
        return writeKeys (argv[2], std::atoi (argv[3]), std::atoi (argv[4]), argv[5]);

    if (argc == 4 && std::strcmp (argv[1], "steps") == 0)
        return writeSteps (std::atoi (argv[2]), std::atoi (argv[3]));

    if (argc == 7 && std::strcmp (argv[1], "first") == 0)
        return writeFirstInFreshHomes (argv[2], argv[3], std::atoi (argv[4]), std::strcmp (argv[5], "1") == 0,
                                       std::atoi (argv[6]));

    return 1;
}
