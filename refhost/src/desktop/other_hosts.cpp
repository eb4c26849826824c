/*
 * Runs copies of the host as child processes, kept in a list of id and process pairs. Spawn adds a
 * pair, Kill and Await work on it in place, and Join or Finish takes it out, waits for its end and
 * shows its output. A killed host therefore keeps its id in use until it is joined. Join also
 * hands the output to the change calls, which Finish does not do.
 */
#include "refhost/src/desktop/other_hosts.h"

#include "refhost/src/world/work_files.h"

namespace mzb::refhost {

std::vector<OtherHosts::Entry>::iterator OtherHosts::Find(std::string_view id) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->first == id) return it;
    }
    return children_.end();
}

void OtherHosts::Spawn(std::string_view id, std::string_view scenario, const std::vector<std::string>& options) {
    if (Find(id) != children_.end()) throw ScenarioError("host \"" + std::string(id) + "\" runs already");
    // The order is the host command, then the options, then the scenario last.
    std::vector<std::string> arguments = hostCommand_;
    for (const std::string& option : options) arguments.push_back(ExpandHostPlaceholder(option, hostFolder_));
    arguments.push_back(ResolvePath(scenario, hostFolder_));
    children_.emplace_back(std::string(id), ChildHost::Start(arguments));
}

void OtherHosts::Kill(std::string_view id, const KillTiming& timing) {
    const auto found = Find(id);
    if (found == children_.end()) throw ScenarioError("no host \"" + std::string(id) + "\"");
    ChildHost& child = *found->second;
    switch (timing.when) {
    case KillTiming::When::Now: child.KillNow(); break;
    case KillTiming::When::After: child.KillAfter(timing.milliseconds); break;
    case KillTiming::When::AtRandom:
        // Both ends of the distribution are included, hence the minus one: a limit of 500 gives a
        // delay from 0 to 499 ms.
        child.KillAfter(std::uniform_int_distribution<std::int64_t>(0, timing.milliseconds - 1)(random_));
        break;
    }
}

void OtherHosts::Await(std::string_view id, std::string_view text, std::int64_t withinMs) {
    const auto found = Find(id);
    if (found == children_.end()) throw ScenarioError("no host \"" + std::string(id) + "\"");
    const std::string what = "host " + std::string(id);
    const std::string awaited = "\"" + std::string(text) + "\"";
    // Text that does not come is a notice and no exception, so the scenario goes on.
    switch (found->second->WaitForOutput(text, withinMs)) {
    case ChildHost::Awaited::Printed: break;
    case ChildHost::Awaited::Ended:
        report_.Notice(NoticeKind::Host, "", "", what + " ended before it printed " + awaited);
        break;
    case ChildHost::Awaited::TimedOut:
        report_.Notice(NoticeKind::Host, "", "",
                       what + " did not print " + awaited + " within " + std::to_string(withinMs) + " ms");
        break;
    }
}

void OtherHosts::ShowEnd(const std::string& id, const std::string& how, const std::vector<std::string>& lines) {
    report_.Info(id + ": " + how);
    for (const std::string& line : lines) report_.Info(id + "| " + line);
}

void OtherHosts::Join(std::string_view id, std::optional<std::int64_t> withinMs) {
    const auto found = Find(id);
    if (found == children_.end()) throw ScenarioError("no host \"" + std::string(id) + "\"");
    // Moved out before the erase, which would otherwise destroy the child still needed below. From
    // here on the id is free again.
    Entry entry = std::move(*found);
    children_.erase(found);
    ChildHost& child = *entry.second;
    std::string how;
    if (!child.WaitForEnd(withinMs)) {
        // The second wait has no limit, so that the output is taken only after the child has
        // ended.
        child.KillNow();
        child.WaitForEnd(std::nullopt);
        how = "did not end within " + std::to_string(*withinMs) + " ms; killed";
    } else if (child.killed()) {
        // Asked before the exit code, so that a killed host is not shown with an exit status.
        how = "killed";
    } else {
        how = "exit status " + std::to_string(child.ExitCode());
    }
    const std::vector<std::string> lines = child.TakeOutputLines();
    ShowEnd(entry.first, how, lines);
    changes_.Joined(entry.first, lines);
}

void OtherHosts::Finish() {
    std::vector<Entry> left = std::move(children_);
    // Gives the moved-from list a known empty state, so a second Finish finds nothing to end.
    children_.clear();
    for (Entry& entry : left) {
        entry.second->KillNow();
        entry.second->WaitForEnd(std::nullopt);
        ShowEnd(entry.first, "not joined by the end of the scenario; ended", entry.second->TakeOutputLines());
    }
}

}  // namespace mzb::refhost
