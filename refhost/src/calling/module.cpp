#include "refhost/src/calling/module.h"

#include <windows.h>

#include <algorithm>

#include "base/component_facts.h"
#include "refhost/src/calling/pe_image.h"
#include "refhost/src/calling/version_info.h"

namespace mzb::refhost {

namespace {

std::uint32_t AddressOf(FARPROC procedure) {
    return static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(procedure));
}

bool IsEntryName(const std::string& name) {
    return std::any_of(kEntryPoints.begin(), kEntryPoints.end(),
                       [&name](EntryPoint entry) { return name == EntryName(entry); });
}

void CheckEntry(HMODULE module, EntryPoint entry, std::vector<std::string>& problems) {
    const std::uint32_t byName = AddressOf(GetProcAddress(module, EntryName(entry)));
    const std::uint32_t byOrdinal =
        AddressOf(GetProcAddress(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(EntryOrdinal(entry)))));
    const std::string name = EntryName(entry);
    const std::string ordinal = std::to_string(EntryOrdinal(entry));
    if (byName == 0) problems.push_back(name + " is not exported by name");
    if (byOrdinal == 0) problems.push_back("nothing is exported as ordinal " + ordinal + " (" + name + ")");
    if (byName != 0 && byOrdinal != 0 && byName != byOrdinal) {
        problems.push_back("ordinal " + ordinal + " is not " + name);
    }
}

}  // namespace

const char* EntryName(EntryPoint entry) {
    switch (entry) {
    case EntryPoint::OutputName: return "OutputName";
    case EntryPoint::InputName: return "InputName";
    case EntryPoint::CalculateEx: return "CalculateEx";
    case EntryPoint::NumOutputs: return "NumOutputs";
    case EntryPoint::NumInputs: return "NumInputs";
    case EntryPoint::SimStop: return "SimStop";
    case EntryPoint::SimStart: return "SimStart";
    }
    return "?";
}

std::array<std::uint32_t, 7> EntryAddresses(void* handle) {
    std::array<std::uint32_t, 7> addresses{};
    for (EntryPoint entry : kEntryPoints) {
        addresses[EntryOrdinal(entry) - 1] = AddressOf(GetProcAddress(static_cast<HMODULE>(handle), EntryName(entry)));
    }
    return addresses;
}

Inspection InspectModule(void* handle, const TextStyle& style) {
    Inspection inspection;
    const ExportDirectory exports = ReadExports(handle);
    if (!exports.present) {
        inspection.problems.push_back("no export directory");
    } else {
        inspection.info.push_back("module name " + style.Quoted(exports.moduleName));
        if (exports.moduleName != facts::kModuleName) {
            inspection.problems.push_back("the export directory names the module " + style.Quoted(exports.moduleName) +
                                          ", not \"" + std::string(facts::kModuleName) + "\"");
        }
        std::vector<ExportDirectory::Named> byOrdinal = exports.names;
        std::sort(byOrdinal.begin(), byOrdinal.end(),
                  [](const auto& a, const auto& b) { return a.ordinal < b.ordinal; });
        std::string line = "exports";
        for (const auto& named : byOrdinal) line += " " + style.Plain(named.name) + "@" + std::to_string(named.ordinal);
        inspection.info.push_back(line);
        for (const auto& named : byOrdinal) {
            if (!IsEntryName(named.name)) {
                inspection.problems.push_back("exports " + style.Quoted(named.name) + " beyond the seven entry points");
            }
        }
        if (exports.functionCount != kEntryPoints.size()) {
            inspection.problems.push_back("the export directory holds " + std::to_string(exports.functionCount) +
                                          " functions, not 7");
        }
    }
    for (EntryPoint entry : kEntryPoints) CheckEntry(static_cast<HMODULE>(handle), entry, inspection.problems);
    std::string imports = "imports";
    for (const std::string& module : ImportedModules(handle)) imports += " " + style.Plain(module);
    inspection.info.push_back(imports);
    inspection.info.push_back(VersionReport(handle));
    return inspection;
}

}  // namespace mzb::refhost
