// The system's stop signals end the program cleanly, with nobody at the keyboard.
#pragma once

#include <functional>

// At logout or shutdown the system sends SIGTERM and, after its grace period,
// kills the program; Ctrl-C in a terminal sends SIGINT and a closed terminal
// SIGHUP. Each of them ends the program at once, with exit status 0.
namespace StopSignals {

// Takes SIGTERM, SIGINT and SIGHUP over from whatever handlers the process
// has. The embedded database engine installs its own when the database is
// attached (and then only shuts itself down, leaving the program running on a
// dead engine), so this is called right after the connection is made.
// When a signal comes, `stop` runs in the event loop (whichever window is
// open, modal or not) and the process then ends with status 0, running
// nothing else.
void arm(std::function<void()> stop);

} // namespace StopSignals
