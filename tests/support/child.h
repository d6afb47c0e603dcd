#pragma once
// Runs a piece of a test in a forked child with a time limit, so that a
// call that ends the process (a fatal read) can be watched from outside,
// and one that never returns (a read of a named pipe, an endless loop)
// fails its test instead of holding the whole suite.
#include <functional>
#include <string>

namespace astrotest {

struct ChildEnd {
    bool exited = false;    // ended by itself with an exit status
    int status = -1;        // that status
    bool timedOut = false;  // killed at the end of its time
    std::string out;        // its standard output
    std::string err;        // its standard error
    long maxRssKb = -1;     // its peak resident memory, in KiB (-1: not reaped)
};

// fn runs in the child with standard output going to outFile and standard
// error to outFile + ".err"; the child ends with fn's result unless fn ends
// it first, and is killed after seconds.
ChildEnd RunInChild(const std::string& outFile, const std::function<int()>& fn, double seconds = 60);

}  // namespace astrotest
