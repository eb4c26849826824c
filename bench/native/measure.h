#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace mzb::bench {

inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The median of the samples, in seconds.
inline double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// The median time of one run of `work`, timed in batches of `batch` runs.
template <typename Work>
double MedianPerCall(Work&& work, int batches, int batch) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(batches));  // no allocation inside the timed calls
    for (int b = 0; b < batches; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) work();
        samples.push_back(Seconds(std::chrono::steady_clock::now() - start) / batch);
    }
    return Median(samples);
}

// The median time of one run of each work, timed in turns: a batch of
// `batch` runs of each, then the next batch of each, so that all meet the
// same state of the machine.
template <typename... Works>
std::array<double, sizeof...(Works)> InterleavedMediansPerCall(int batches, int batch, Works&&... works) {
    std::array<std::vector<double>, sizeof...(Works)> samples;
    for (std::vector<double>& s : samples) s.reserve(static_cast<std::size_t>(batches));
    const auto timeBatch = [batch](auto& work) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) work();
        return Seconds(std::chrono::steady_clock::now() - start) / batch;
    };
    for (int b = 0; b < batches; ++b) {
        std::size_t k = 0;
        ((samples[k++].push_back(timeBatch(works))), ...);
    }
    std::array<double, sizeof...(Works)> medians{};
    for (std::size_t k = 0; k < samples.size(); ++k) medians[k] = Median(samples[k]);
    return medians;
}

// One row of the printed table: a figure, its floor and their ratio.
inline void PrintRow(const std::string& what, double figure, double floor, const char* unit, double scale) {
    if (floor > 0) {
        std::printf("%-46s %12.2f %12.2f %8.2f   %s\n", what.c_str(), figure * scale, floor * scale, figure / floor,
                    unit);
    } else {
        std::printf("%-46s %12.2f %12s %8s   %s\n", what.c_str(), figure * scale, "", "", unit);
    }
}

inline void PrintHeader(const char* title) {
    std::printf("\n%s\n%-46s %12s %12s %8s   %s\n", title, "measure", "figure", "floor", "ratio", "unit");
}

}  // namespace mzb::bench
