#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mzb::refhost {

// What the export directory of a loaded image says.
struct ExportDirectory {
    bool present = false;
    std::string moduleName;
    std::uint32_t ordinalBase = 0;
    std::uint32_t functionCount = 0;
    struct Named {
        std::string name;
        std::uint32_t ordinal = 0;
    };
    std::vector<Named> names;  // in the directory's (sorted) order
};

ExportDirectory ReadExports(const void* imageBase);

// The names of the modules the image imports from, in the directory's order.
std::vector<std::string> ImportedModules(const void* imageBase);

// Points the image's import of `function` from `module` (names compared
// without regard to ASCII case for the module) at `replacement`. False when
// the image does not import it by name.
bool PatchImport(void* imageBase, std::string_view module, std::string_view function, const void* replacement);

}  // namespace mzb::refhost
