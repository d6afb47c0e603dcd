/*
 * Forks and runs the callback in the child with its output sent to files, while the parent polls,
 * kills on timeout and reads both files back.
 */
#include "support/child.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/app_driver.h"
#include "support/test_paths.h"

namespace astrotest {

ChildEnd RunInChild(const std::string& outFile, const std::function<int()>& fn, double seconds) {
    const std::string errFile = outFile + ".err";
    // Text still buffered here would be copied by fork and written a second time by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen(outFile.c_str(), "w", stdout) == nullptr) std::_Exit(97);
        if (std::freopen(errFile.c_str(), "w", stderr) == nullptr) std::_Exit(98);
        const int code = fn();
        std::fflush(stdout);
        std::fflush(stderr);
        // _Exit skips the exit handlers and static destructors inherited from the parent, and
        // stdio flushing too, hence the explicit flushes.
        std::_Exit(code);
    }
    ChildEnd e;
    if (pid < 0) return e;
    int status = 0;
    pid_t got = 0;
    rusage use{};
    const double deadline = Now() + seconds;
    while ((got = wait4(pid, &status, WNOHANG, &use)) == 0 && Now() < deadline) SleepMs(10);
    if (got == 0) {
        kill(pid, SIGKILL);
        got = wait4(pid, &status, 0, &use);
        e.timedOut = true;
    }
    if (got == pid) e.maxRssKb = use.ru_maxrss;
    // A child ended by a signal keeps exited false and status -1.
    if (!e.timedOut && got == pid && WIFEXITED(status)) {
        e.exited = true;
        e.status = WEXITSTATUS(status);
    }
    e.out = ReadFileBytes(outFile);
    e.err = ReadFileBytes(errFile);
    return e;
}

}  // namespace astrotest
