#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "refhost/src/reporting/failed_adds.h"
#include "refhost/src/reporting/report.h"

namespace mzb::refhost {

// The calls that asked for a change of a line file, of this host and of the
// hosts it joined, kept when the host keeps call times (--call-times); and
// the verdict on those that failed. A step asks for a change when |Add/Sub
// or /RST fell from high since the instance's last call (SimulationCalls
// marks its row so). A failed change waits behind the changes of the other
// hosts at the file; whether that waiting was fair is judged as the check
// judges its writers' adds (failed_adds.h).
class ChangeCalls {
public:
    explicit ChangeCalls(bool kept) : kept_(kept) {}

    bool kept() const { return kept_; }
    void Own(const std::string& instance, const std::string& step, std::int64_t began, std::int64_t ended, bool failed);
    // The change calls among the CSV records a joined host printed.
    void Joined(const std::string& host, const std::vector<std::string>& lines);
    // When a joined host asked for changes: how many changes of which hosts
    // were judged, and a line for each failed one with its verdict.
    void ShowVerdict(Report& report) const;

private:
    void Add(const std::string& host, const std::string& instance, const std::string& step, std::int64_t began,
             std::int64_t ended, bool failed);

    bool kept_;
    bool joinedChanges_ = false;
    std::vector<AddCall> calls_;
};

}  // namespace mzb::refhost
