// CPU time as the system counts it: this process's, and the display server's that draws its windows.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// User and system time of every thread of this process so far.
inline double processCpuSeconds()
{
    timespec time{};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &time);
    return (double) time.tv_sec + (double) time.tv_nsec * 1.0e-9;
}

// How often the calling thread has gone to sleep and been woken, or been put aside for another thread.
inline double threadContextSwitches()
{
    rusage usage{};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) (usage.ru_nvcsw + usage.ru_nivcsw);
}

/** The X server of $DISPLAY, found through the lock file that holds its process id. It runs apart from
    the plug-in, but every pixel the window paints passes through it; its clock counts in ticks of 10 ms.
*/
class DisplayServerClock
{
public:
    DisplayServerClock()
    {
        const char* display = std::getenv ("DISPLAY");

        if (display == nullptr || display[0] != ':')
            return;

        const auto number = std::string (display + 1).substr (0, std::string (display + 1).find ('.'));
        std::ifstream lock ("/tmp/.X" + number + "-lock");
        long id = 0;

        if (lock >> id && id > 0)
            statFile = "/proc/" + std::to_string (id) + "/stat";
    }

    // User and system time of the server so far, when it is found.
    std::optional<double> cpuSeconds() const
    {
        std::ifstream stat (statFile);
        std::string line;

        if (statFile.empty() || !std::getline (stat, line))
            return std::nullopt;

        // The fields after the command name in parentheses, which may hold blanks: state is the third
        // field of the line, user and system time the 14th and 15th.
        std::istringstream fields (line.substr (line.rfind (')') + 2));
        std::string skipped;
        double userTicks = 0.0, systemTicks = 0.0;

        for (int field = 3; field < 14; ++field)
            fields >> skipped;

        if (!(fields >> userTicks >> systemTicks))
            return std::nullopt;

        return (userTicks + systemTicks) / (double) sysconf (_SC_CLK_TCK);
    }

private:
    std::string statFile;
};
