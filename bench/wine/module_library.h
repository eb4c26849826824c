#pragma once

#include <cstdint>
#include <string>

namespace mzb::bench {

// The module, loaded for the whole run and unloaded at the end, with the
// addresses of the two entry points a simulation run needs.
class ModuleLibrary {
public:
    // Throws std::runtime_error when the module cannot be loaded or lacks an entry point.
    explicit ModuleLibrary(const std::string& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    std::uint32_t SimStart() const { return simStart_; }
    std::uint32_t CalculateEx() const { return calculateEx_; }

private:
    void* handle_;
    std::uint32_t simStart_;
    std::uint32_t calculateEx_;
};

}  // namespace mzb::bench
