#include "refhost/src/reporting/failed_adds.h"

#include <algorithm>
#include <map>
#include <utility>

namespace mzb::refhost {

namespace {

using Span = std::pair<std::int64_t, std::int64_t>;

// How much of [began, ended] the spans cover together.
std::int64_t Covered(std::vector<Span> spans, std::int64_t began, std::int64_t ended) {
    std::sort(spans.begin(), spans.end());
    std::int64_t total = 0;
    std::int64_t reached = began;
    for (const auto& [start, end] : spans) {
        const std::int64_t from = std::max(start, reached);
        const std::int64_t to = std::min(end, ended);
        if (to > from) {
            total += to - from;
            reached = to;
        }
    }
    return total;
}

FailedAdd Judge(const AddCall& failed, const std::vector<AddCall>& calls) {
    FailedAdd judged;
    judged.call = failed;
    std::map<std::string, int> passes;
    std::vector<Span> ahead;
    for (const AddCall& other : calls) {
        if (other.failed || other.writer == failed.writer) continue;
        if (other.began > failed.began && other.ended < failed.ended) ++passes[other.writer];
        if (other.ended > failed.began && other.began < failed.ended) {
            ahead.emplace_back(other.began, other.ended);
            judged.longestAhead = std::max(judged.longestAhead, other.ended - other.began);
        }
    }
    for (const auto& [writer, count] : passes) {
        if (count > judged.passes) {
            judged.passedBy = writer;
            judged.passes = count;
        }
    }
    const std::int64_t waited = failed.ended - failed.began;
    judged.covered = Covered(ahead, failed.began, failed.ended);
    if (judged.passes > kPassesInARace) {
        judged.cause = FailedAddCause::Passed;
    } else if (2 * judged.covered < waited || waited <= 0) {
        judged.cause = FailedAddCause::WaitedForNobody;
    }
    return judged;
}

}  // namespace

std::vector<FailedAdd> JudgeFailedAdds(const std::vector<AddCall>& calls) {
    std::vector<FailedAdd> judged;
    for (const AddCall& call : calls) {
        if (call.failed) judged.push_back(Judge(call, calls));
    }
    std::sort(judged.begin(), judged.end(),
              [](const FailedAdd& a, const FailedAdd& b) { return a.call.began < b.call.began; });
    return judged;
}

}  // namespace mzb::refhost
