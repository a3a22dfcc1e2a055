#pragma once
// Ratios that the run prints at its end: the program's own call against the bare client library
// doing the same work on the same server, measured side by side in one run.
#include <map>
#include <string>

namespace qvbench {

struct Ratio {
    double value = 0;   // median time of the program's call / median time of the bare call
    double low = 0;     // the same with the tenth percentiles (the cost without the machine's spikes)
    double target = 0;  // the ratio the program's call must stay within
    size_t pairs = 0;   // calls measured on each side
};

// By label; a benchmark run again (the framework re-runs it until its time is long enough)
// replaces its earlier figure.
inline std::map<std::string, Ratio>& ratios()
{
    static std::map<std::string, Ratio> r;
    return r;
}

} // namespace qvbench
