#include "app/StopSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace StopSignals {
namespace {

// A signal handler may do almost nothing: it writes the signal's number to a
// pipe that the event loop watches.
int pipeEnds[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = char(number);
    if (::write(pipeEnds[1], &byte, 1) < 0) {
        // The pipe is full: a stop is already on its way.
    }
}

std::function<void()> &stopAction()
{
    static std::function<void()> action;
    return action;
}

void stopNow()
{
    char drained[16];
    while (::read(pipeEnds[0], drained, sizeof drained) > 0) {
    }
    if (stopAction())
        stopAction()();
    // Unwinding the windows open now would run their closing steps (questions,
    // writes on closing) after the operator has gone: nothing more runs.
    std::fflush(nullptr);
    ::_exit(0);
}

} // namespace

void arm(std::function<void()> stop)
{
    stopAction() = std::move(stop);
    if (pipeEnds[0] < 0) {
        if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
            return; // no pipe, no clean stop: the default action still ends the program
        auto *notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { stopNow(); });
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the database's own calls go on undisturbed
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
}

} // namespace StopSignals
