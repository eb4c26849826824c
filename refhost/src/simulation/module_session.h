#pragma once

#include <string>
#include <string_view>

#include "refhost/src/language/host_parts.h"
#include "refhost/src/simulation/module_caller.h"

namespace mzb::refhost {

// The module in the host: loaded and unloaded through the guarded call,
// inspected at every load, with its clock import pointed at the host's
// clock; and its pins, asked one by one. A deviation of what a load finds
// is always shown; what it found when it matched, only with `inspect`.
class ModuleSession final : public ModulePart {
public:
    ModuleSession(std::string hostFolder, std::string defaultModule, bool inspect, ModuleCaller& caller, Report& report,
                  const TextStyle& style)
        : hostFolder_(std::move(hostFolder)),
          defaultModule_(std::move(defaultModule)),
          inspect_(inspect),
          caller_(caller),
          report_(report),
          style_(style) {}
    ~ModuleSession() override;
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    // ScenarioError when one is loaded already; SystemError when it cannot be loaded.
    void Load(std::string_view path) override;
    void Unload() override;
    void Reload() override;
    void Pins() override;
    void QueryPin(PinKind kind, int channel, bool dump) override;

    // Unloads a module still loaded, as a host does when it closes.
    void Finish();

private:
    void LoadModule(const std::string& fullPath);
    void UnloadModule();
    void Inspected(const std::string& line);

    std::string hostFolder_;
    std::string defaultModule_;
    bool inspect_;
    ModuleCaller& caller_;
    Report& report_;
    const TextStyle& style_;
    std::string lastModulePath_;
};

}  // namespace mzb::refhost
