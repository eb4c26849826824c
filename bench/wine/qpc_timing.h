#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace mzb::bench {

inline std::int64_t Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

inline double SecondsBetween(std::int64_t start, std::int64_t end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end - start) / static_cast<double>(frequency.QuadPart);
}

// The time of one run of `work`, in seconds.
template <typename Work>
double TimeOnce(Work&& work) {
    const std::int64_t start = Ticks();
    work();
    return SecondsBetween(start, Ticks());
}

// The time per run of `work` in each of `batches` batches of `batch` runs.
template <typename Work>
std::vector<double> TimesPerCall(Work&& work, int batches, int batch) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(batches));  // no allocation between the timed calls
    for (int b = 0; b < batches; ++b) {
        const std::int64_t start = Ticks();
        for (int i = 0; i < batch; ++i) work();
        samples.push_back(SecondsBetween(start, Ticks()) / batch);
    }
    return samples;
}

}  // namespace mzb::bench
