#include "refhost/src/calling/version_info.h"

#include <windows.h>

#include <cstring>

namespace mzb::refhost {

namespace {

constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
// wLength, wValueLength, wType, then L"VS_VERSION_INFO" with its zero.
constexpr std::size_t kHeaderSize = 6 + 2 * 16;
// The fixed part starts at the next 32-bit boundary.
constexpr std::size_t kFixedInfoOffset = (kHeaderSize + 3) & ~std::size_t{3};

std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<std::string> FixedFileVersion(const std::uint8_t* block, std::size_t size) {
    if (block == nullptr || size < kFixedInfoOffset + sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
    if (Word(block) < kFixedInfoOffset + sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
    if (Word(block + 2) != sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
    static const char16_t kKey[] = u"VS_VERSION_INFO";
    if (std::memcmp(block + 6, kKey, sizeof kKey) != 0) return std::nullopt;
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, block + kFixedInfoOffset, sizeof fixed);
    if (fixed.dwSignature != kFixedInfoSignature) return std::nullopt;
    return std::to_string(HIWORD(fixed.dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed.dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed.dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed.dwFileVersionLS));
}

namespace {

struct VersionResource {
    const void* data = nullptr;
    std::size_t size = 0;
};

VersionResource FindVersionResource(void* handle) {
    const auto module = static_cast<HMODULE>(handle);
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return {};
    return {data, SizeofResource(module, found)};
}

}  // namespace

std::optional<std::string> ModuleFileVersion(void* handle) {
    const VersionResource resource = FindVersionResource(handle);
    if (resource.data == nullptr) return std::nullopt;
    return FixedFileVersion(static_cast<const std::uint8_t*>(resource.data), resource.size);
}

std::string VersionReport(void* handle) {
    if (FindVersionResource(handle).data == nullptr) return "no version resource";
    const auto version = ModuleFileVersion(handle);
    return version ? "file version " + *version : "a version resource without a file version";
}

}  // namespace mzb::refhost
