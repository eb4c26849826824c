#include "refhost/src/reporting/change_calls.h"

#include <set>
#include <sstream>

namespace mzb::refhost {

namespace {

std::string Call(const std::string& instance, const std::string& step) {
    return "instance " + instance + ", step " + step;
}

std::string HostShown(const std::string& host) { return host.empty() ? "this host" : "host " + host; }

std::string Milliseconds(std::int64_t microseconds) { return std::to_string((microseconds + 500) / 1000); }

std::string Verdict(const FailedAdd& failed) {
    const std::int64_t waited = failed.call.ended - failed.call.began;
    std::string line = "failed change: " + HostShown(failed.call.writer) + ", " + failed.call.entry + ", after " +
                       Milliseconds(waited) + " ms: ";
    if (failed.cause == FailedAddCause::Passed) {
        return line + "unfair, passed " + std::to_string(failed.passes) + " times by " + HostShown(failed.passedBy);
    }
    if (failed.cause == FailedAddCause::WaitedForNobody) {
        const std::int64_t share = waited > 0 ? 100 * failed.covered / waited : 0;
        return line + "unfair, waited for nobody (other hosts' changes went on for " + std::to_string(share) +
               " % of it)";
    }
    return line + "a busy machine, behind other hosts' changes of up to " + Milliseconds(failed.longestAhead) + " ms";
}

}  // namespace

void ChangeCalls::Add(const std::string& host, const std::string& instance, const std::string& step, std::int64_t began,
                      std::int64_t ended, bool failed) {
    calls_.push_back({host, Call(instance, step), began, ended, failed});
}

void ChangeCalls::Own(const std::string& instance, const std::string& step, std::int64_t began, std::int64_t ended,
                      bool failed) {
    if (kept_) Add("", instance, step, began, ended, failed);
}

void ChangeCalls::Joined(const std::string& host, const std::vector<std::string>& lines) {
    if (!kept_) return;
    bool lastWasChange = false;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = CsvFields(line);
        if (fields.size() < 4) continue;
        const std::string& kind = fields[0];
        if (kind == "row") {
            std::istringstream times(fields.back());
            std::int64_t began = 0, ended = 0;
            std::string mark;
            lastWasChange = static_cast<bool>(times >> began >> ended >> mark) && mark == kChangeMark;
            if (lastWasChange) Add(host, fields[2], fields[1], began, ended, false);
            joinedChanges_ = joinedChanges_ || lastWasChange;
        } else if (kind == "error" && lastWasChange && calls_.back().entry == Call(fields[2], fields[1])) {
            calls_.back().failed = true;
        }
    }
}

void ChangeCalls::ShowVerdict(Report& report) const {
    if (!joinedChanges_) return;
    const std::vector<FailedAdd> failed = JudgeFailedAdds(calls_);
    std::set<std::string> hosts;
    for (const AddCall& call : calls_) hosts.insert(call.writer);
    std::string shown;
    for (const std::string& host : hosts) shown += (shown.empty() ? "" : ", ") + HostShown(host);
    report.Info("change calls judged: " + std::to_string(calls_.size()) + " of " + shown + "; " +
                std::to_string(failed.size()) + " failed");
    for (const FailedAdd& one : failed) report.Info(Verdict(one));
}

}  // namespace mzb::refhost
