#include "refhost/src/calling/pe_image.h"

#include <windows.h>

#include <cstring>

namespace mzb::refhost {

namespace {

const IMAGE_DATA_DIRECTORY* Directory(const void* imageBase, int index) {
    const auto* base = static_cast<const std::uint8_t*>(imageBase);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.NumberOfRvaAndSizes <= static_cast<DWORD>(index)) {
        return nullptr;
    }
    const IMAGE_DATA_DIRECTORY* directory = &nt->OptionalHeader.DataDirectory[index];
    return directory->VirtualAddress == 0 ? nullptr : directory;
}

template <typename T>
const T* At(const void* imageBase, DWORD rva) {
    return reinterpret_cast<const T*>(static_cast<const std::uint8_t*>(imageBase) + rva);
}

bool SameIgnoringAsciiCase(const char* a, std::string_view b) {
    if (std::strlen(a) != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

ExportDirectory ReadExports(const void* imageBase) {
    ExportDirectory result;
    const IMAGE_DATA_DIRECTORY* directory = Directory(imageBase, IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (directory == nullptr) return result;
    const auto* exports = At<IMAGE_EXPORT_DIRECTORY>(imageBase, directory->VirtualAddress);
    result.present = true;
    result.moduleName = At<char>(imageBase, exports->Name);
    result.ordinalBase = exports->Base;
    result.functionCount = exports->NumberOfFunctions;
    const auto* names = At<DWORD>(imageBase, exports->AddressOfNames);
    const auto* ordinals = At<WORD>(imageBase, exports->AddressOfNameOrdinals);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        result.names.push_back({At<char>(imageBase, names[i]), exports->Base + ordinals[i]});
    }
    return result;
}

std::vector<std::string> ImportedModules(const void* imageBase) {
    std::vector<std::string> modules;
    const IMAGE_DATA_DIRECTORY* directory = Directory(imageBase, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (directory == nullptr) return modules;
    for (const auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(imageBase, directory->VirtualAddress); entry->Name != 0;
         ++entry) {
        modules.emplace_back(At<char>(imageBase, entry->Name));
    }
    return modules;
}

bool PatchImport(void* imageBase, std::string_view module, std::string_view function, const void* replacement) {
    const IMAGE_DATA_DIRECTORY* directory = Directory(imageBase, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (directory == nullptr) return false;
    bool patched = false;
    for (const auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(imageBase, directory->VirtualAddress); entry->Name != 0;
         ++entry) {
        if (!SameIgnoringAsciiCase(At<char>(imageBase, entry->Name), module) || entry->OriginalFirstThunk == 0)
            continue;
        const auto* lookup = At<IMAGE_THUNK_DATA32>(imageBase, entry->OriginalFirstThunk);
        auto* addresses = const_cast<IMAGE_THUNK_DATA32*>(At<IMAGE_THUNK_DATA32>(imageBase, entry->FirstThunk));
        for (std::size_t i = 0; lookup[i].u1.AddressOfData != 0; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL32(lookup[i].u1.Ordinal)) continue;
            const auto* byName = At<IMAGE_IMPORT_BY_NAME>(imageBase, lookup[i].u1.AddressOfData);
            if (function != reinterpret_cast<const char*>(byName->Name)) continue;
            DWORD* slot = &addresses[i].u1.Function;
            DWORD oldProtection = 0;
            if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection)) return false;
            *slot = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(replacement));
            VirtualProtect(slot, sizeof *slot, oldProtection, &oldProtection);
            patched = true;
        }
    }
    return patched;
}

}  // namespace mzb::refhost
