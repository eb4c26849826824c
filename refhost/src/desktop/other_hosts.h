#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "refhost/src/desktop/child_host.h"
#include "refhost/src/language/host_parts.h"
#include "refhost/src/reporting/change_calls.h"

namespace mzb::refhost {

// Other copies of the host on scenarios of their own, started, killed and
// joined by id. They share this host's folder; their output is captured and
// shown when they are joined, so that it never mixes with this host's; the
// change calls in it go to `changes`.
class OtherHosts final : public OtherHostsPart {
public:
    // `hostCommand`: this host's program and the options every copy gets.
    OtherHosts(std::vector<std::string> hostCommand, std::string hostFolder, Report& report, ChangeCalls& changes)
        : hostCommand_(std::move(hostCommand)),
          hostFolder_(std::move(hostFolder)),
          report_(report),
          changes_(changes) {}

    // ScenarioError for an id in use; SystemError when it cannot be started.
    void Spawn(std::string_view id, std::string_view scenario, const std::vector<std::string>& options) override;
    void Kill(std::string_view id, const KillTiming& timing) override;
    void Await(std::string_view id, std::string_view text, std::int64_t withinMs) override;
    void Join(std::string_view id, std::optional<std::int64_t> withinMs) override;
    // Kills every host not joined, as a scenario's end leaves none behind.
    void Finish();

private:
    using Entry = std::pair<std::string, std::unique_ptr<ChildHost>>;
    std::vector<Entry>::iterator Find(std::string_view id);
    void ShowEnd(const std::string& id, const std::string& how, const std::vector<std::string>& lines);

    std::vector<std::string> hostCommand_;
    std::string hostFolder_;
    Report& report_;
    ChangeCalls& changes_;
    std::vector<Entry> children_;  // in the order started
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace mzb::refhost
