#pragma once
// Pairs of benchmarks whose ratio the run prints at its end: the program's own call against the
// bare client library doing the same work on the same server, so that the figure compared is a
// ratio measured in one run, not two absolute times from different moments.
#include <string>
#include <vector>

namespace qvbench {

struct Ratio {
    std::string label;
    std::string ours; // benchmark function names
    std::string bare;
    double target;    // the ratio the program's call must stay within
};

inline std::vector<Ratio>& ratios()
{
    static std::vector<Ratio> r;
    return r;
}

inline bool addRatio(Ratio r)
{
    ratios().push_back(std::move(r));
    return true;
}

} // namespace qvbench
