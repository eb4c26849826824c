/*
 * Loads the module and looks up its two entry points on construction, and unloads it on
 * destruction.
 */
#include "module_library.h"

#include <windows.h>

#include <stdexcept>

namespace mzb::bench {

namespace {

HMODULE Load(const std::string& path) {
    const HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        throw std::runtime_error("cannot load " + path + " (error " + std::to_string(GetLastError()) + ")");
    }
    return module;
}

std::uint32_t EntryAddress(HMODULE module, const char* name) {
    const FARPROC entry = GetProcAddress(module, name);
    if (entry == nullptr) {
        // The destructor does not run when the constructor throws, so the module has to be
        // released here.
        FreeLibrary(module);
        throw std::runtime_error(std::string("the module does not export ") + name);
    }
    return static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(entry));
}

}  // namespace

// handle_ must be declared before both entries in the class, since members are initialised in
// declaration order and each lookup uses it.
ModuleLibrary::ModuleLibrary(const std::string& path)
    : handle_(Load(path)),
      simStart_(EntryAddress(static_cast<HMODULE>(handle_), "SimStart")),
      calculateEx_(EntryAddress(static_cast<HMODULE>(handle_), "CalculateEx")) {}

ModuleLibrary::~ModuleLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

}  // namespace mzb::bench
