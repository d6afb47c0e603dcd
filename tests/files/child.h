#pragma once
// Runs a piece of a test in a forked child with a time limit, so that a
// call that blocks (such as opening a named pipe nobody writes to) fails
// the test instead of holding the whole suite.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/test_paths.h"

namespace filestest {

struct ChildRun {
    bool hung = false;  // killed at the end of its time
    int status = -1;    // exit status when it ended by itself
    std::string out;    // its standard output
    std::string err;    // its standard error
};

// fn runs in the child with standard output and error going to
// prefix + ".out" and ".err"; the child ends with status 0 after it.
inline ChildRun RunInChild(const std::string& prefix, const std::function<void()>& fn, double seconds = 5) {
    const std::string outFile = prefix + ".out", errFile = prefix + ".err";
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen(outFile.c_str(), "w", stdout) == nullptr) std::_Exit(97);
        if (std::freopen(errFile.c_str(), "w", stderr) == nullptr) std::_Exit(98);
        fn();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(0);
    }
    ChildRun r;
    if (pid < 0) {
        r.status = -2;
        return r;
    }
    int status = 0;
    pid_t got = 0;
    for (int waited = 0; (got = waitpid(pid, &status, WNOHANG)) == 0 && waited < seconds * 1000; waited += 10)
        usleep(10 * 1000);
    if (got == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        r.hung = true;
    } else if (got == pid && WIFEXITED(status)) {
        r.status = WEXITSTATUS(status);
    }
    r.out = astrotest::ReadFileBytes(outFile);
    r.err = astrotest::ReadFileBytes(errFile);
    return r;
}

}  // namespace filestest
