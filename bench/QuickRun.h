#pragma once

#include <cstring>

// `--quick` asks a benchmark for one short case: CI runs it to learn that the benchmark still
// builds, runs and prints its figures, without waiting for the full measurement.
inline bool isQuickRun(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            return true;
    }
    return false;
}
