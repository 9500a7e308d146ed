#pragma once

// Measurements in a child process of their own, so that each one's peak resident memory
// (getrusage's ru_maxrss, reported by wait4 for that child) is its own.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace KestravaBench {

// result := measure() computed in a forked child and handed back through a pipe;
// peakMiB := the child's peak resident memory. False when no child could be started or it
// handed back nothing.
template <class TResult, class TMeasure>
bool measureInChildProcess(TMeasure measure, TResult& result, double& peakMiB) {
    static_assert(std::is_trivially_copyable<TResult>::value, "the result crosses a pipe as bytes");
    int channel[2];
    if (pipe(channel) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const TResult measured = measure();
        const bool written = write(channel[1], &measured, sizeof(measured)) == static_cast<ssize_t>(sizeof(measured));
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    const bool read = child > 0 && ::read(channel[0], &result, sizeof(result)) == static_cast<ssize_t>(sizeof(result));
    close(channel[0]);
    if (child > 0) {
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    }
    return read;
}

}  // namespace KestravaBench
