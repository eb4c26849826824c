/*
 * Gathers facts about the machine and the module: the volume under a folder, the Windows version,
 * the regional settings, a file's version and its hash. For a folder, the path is completed first,
 * its root is derived from that, and the root is then asked for file system and drive type. What
 * can't be found out comes back as an empty text, "?" or no value, so that a description can still
 * be given.
 */
#include "refhost/check/machine.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstdio>
#include <vector>

#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/files/wide_text.h"
#include "refhost/files/win32_files.h"
#include "refhost/src/calling/version_info.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

std::string LocaleText(LCID locale, LCTYPE type) {
    char text[256] = {};
    // The returned length includes the terminating zero, hence the - 1 below; 0 means failure and
    // gives an empty text.
    const int length = GetLocaleInfoA(locale, type, text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

std::string LocaleName(LCID locale) {
    // Language and country codes joined, such as "de-DE".
    return LocaleText(locale, LOCALE_SISO639LANGNAME) + "-" + LocaleText(locale, LOCALE_SISO3166CTRYNAME);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsSharePath(const std::string& path) {
    // "\\?\" and "\\.\" also begin with two separators but are no shares, so the third character
    // rules them out.
    return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] != '?' && path[2] != '.';
}

// "\\server\share\" of a path on a share.
std::string ShareOf(const std::string& path) {
    // In "\\server\share\dir" the search from 2 finds the separator at 8 and the next one at 14,
    // so the first 14 characters, "\\server\share", are kept. If either search finds nothing, the
    // whole path is taken.
    const std::size_t server = path.find_first_of("\\/", 2);
    const std::size_t share = server == std::string::npos ? server : path.find_first_of("\\/", server + 1);
    return files::AsFolder(path.substr(0, share));
}

// A root as the system names it in the "\\?\" form, as a path is written.
std::wstring Unwrapped(std::wstring root) {
    // The longer prefix must be tested first, since the shorter one matches it too.
    // "\\?\UNC\server\share\" loses 8 characters and gets "\\" back in front.
    if (root.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + root.substr(8);
    if (root.rfind(L"\\\\?\\", 0) == 0) return root.substr(4);
    return root;
}

// The root of the volume or share the folder lies on, with its separator:
// asked in the wide form, which takes a folder of any length.
std::wstring RootOf(const std::string& folder) {
    wchar_t root[MAX_PATH * 4] = {};
    if (GetVolumePathNameW(files::LongPath(folder).c_str(), root, MAX_PATH * 4)) {
        std::wstring unwrapped = Unwrapped(root);
        // GetVolumeInformationW requires the trailing backslash on a root.
        if (!unwrapped.empty() && unwrapped.back() != L'\\') unwrapped += L'\\';
        return unwrapped;
    }
    // If the system names no root, that of a share can still be read off the path; any other path
    // gives an empty root, which callers must expect.
    return IsSharePath(folder) ? files::Wide(ShareOf(folder)) : std::wstring();
}

}  // namespace

FolderFacts DescribeFolder(const std::string& folder) {
    FolderFacts facts;
    const std::string full = files::FullPath(folder);
    const std::wstring root = RootOf(full);
    facts.root = files::Narrow(root);
    wchar_t fileSystem[MAX_PATH + 1] = {};
    if (!root.empty() &&
        GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem, MAX_PATH + 1)) {
        facts.fileSystem = files::Narrow(fileSystem);
    }
    // A share is recognised by its path, a network drive with a letter only by its drive type.
    facts.network = IsSharePath(full) || (!root.empty() && GetDriveTypeW(root.c_str()) == DRIVE_REMOTE);
    return facts;
}

std::string FolderDescription(const std::string& folder, Language language) {
    const FolderFacts facts = DescribeFolder(folder);
    const std::string fileSystem = facts.fileSystem.empty() ? Say(texts::kUnknown, language) : facts.fileSystem;
    const std::string root = facts.root.empty() ? Say(texts::kUnknownRoot, language) : PathText(facts.root);
    return Say(facts.network ? texts::kNetwork : texts::kLocal, language, {fileSystem, root});
}

std::string WindowsVersion() {
    using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    using WineVersion = const char*(__cdecl*)();
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    std::string text = "?";
    OSVERSIONINFOW info{};
    // RtlGetVersion expects the structure's size to be set before the call.
    info.dwOSVersionInfoSize = sizeof info;
    // Asked of ntdll directly because GetVersionEx answers according to the program's manifest and
    // may name an older Windows.
    const auto getVersion =
        reinterpret_cast<GetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (getVersion != nullptr && getVersion(&info) == 0) {
        text = std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
               std::to_string(info.dwBuildNumber);
    }
    // Only Wine's ntdll exports this function, so finding it is the test for Wine.
    const auto wine = reinterpret_cast<WineVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
    if (wine != nullptr) text += std::string(" (Wine ") + wine() + ")";
    return text;
}

std::string CodePages() { return "ANSI " + std::to_string(GetACP()) + ", OEM " + std::to_string(GetOEMCP()); }

std::string InterfaceLanguage() { return LocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT)); }

std::string RegionalSettings() { return LocaleName(LOCALE_USER_DEFAULT); }

std::string ShortDatePattern() { return LocaleText(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE); }

std::string TimePattern() { return LocaleText(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT); }

std::optional<std::string> FileVersionOf(const std::string& module) {
    // Loaded as a data file, the module is mapped without running its DllMain.
    const HMODULE image = LoadLibraryExA(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (image == nullptr) return std::nullopt;
    // Must be read while the image is still mapped; the returned string owns its text and outlasts
    // FreeLibrary.
    std::optional<std::string> version = refhost::ModuleFileVersion(image);
    FreeLibrary(image);
    return version;
}

std::optional<std::string> Sha256Of(const std::string& path) {
    const files::Result<std::string> read = files::Read(path);
    if (!read.ok()) return std::nullopt;
    const std::string& bytes = read.value;
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) return std::nullopt;
    unsigned char digest[32] = {};
    BCRYPT_HASH_HANDLE hash = nullptr;
    // BCrypt functions return 0 for success. From here on failures only clear `ok`, so that the
    // provider is closed on every path, and the hash, if it was created, is destroyed before it.
    bool ok = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
    if (ok) {
        ok = BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                            static_cast<ULONG>(bytes.size()), 0) == 0 &&
             BCryptFinishHash(hash, digest, sizeof digest, 0) == 0;
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!ok) return std::nullopt;
    std::string hex;
    for (unsigned char byte : digest) {
        char pair[3];
        // Two digits for each byte, with a leading zero where needed (10 becomes "0a"), so the 32
        // bytes give 64 characters.
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

}  // namespace mzb::check
