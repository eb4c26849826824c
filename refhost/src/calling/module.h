#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "refhost/src/reporting/text_style.h"

namespace mzb::refhost {

// The seven entry points, numbered by their ordinals.
enum class EntryPoint { OutputName = 1, InputName, CalculateEx, NumOutputs, NumInputs, SimStop, SimStart };

constexpr std::array<EntryPoint, 7> kEntryPoints = {
    EntryPoint::OutputName, EntryPoint::InputName, EntryPoint::CalculateEx, EntryPoint::NumOutputs,
    EntryPoint::NumInputs,  EntryPoint::SimStop,   EntryPoint::SimStart,
};

const char* EntryName(EntryPoint entry);
inline int EntryOrdinal(EntryPoint entry) { return static_cast<int>(entry); }

// A loaded module: its handle and the addresses of its entry points by name
// (0 for one it does not export).
struct LoadedModule {
    void* handle = nullptr;
    std::string path;
    std::array<std::uint32_t, 7> addresses{};

    std::uint32_t Address(EntryPoint entry) const { return addresses[EntryOrdinal(entry) - 1]; }
};

std::array<std::uint32_t, 7> EntryAddresses(void* handle);

// What the host tells about a freshly loaded module, and what it finds wrong:
// the export directory's module name, the exports by name and by ordinal,
// anything exported beyond the seven, and the modules it imports from.
struct Inspection {
    std::vector<std::string> info;
    std::vector<std::string> problems;
};

Inspection InspectModule(void* handle, const TextStyle& style);

}  // namespace mzb::refhost
