/*
 * Passes file work on to the host's file layer and reduces its results to plain values: an
 * optional, a list or an error code. Only the separator handling and the conversions between the
 * system's code page and wide text are done here.
 */
#include "long_paths.h"

#include <windows.h>

#include "files/win32_files.h"

namespace mzb::check::files {

namespace host = refhost::files;

std::string FullPath(const std::string& path) { return host::FullPath(path); }

std::wstring LongPath(const std::string& path) { return host::LongPath(path); }

std::optional<std::string> Read(const std::string& path) {
    host::Result<std::string> read = host::Read(path);
    if (!read.ok()) return std::nullopt;
    // `read` is not const, so that the content is moved out and not copied.
    return std::move(read.value);
}

unsigned long Write(const std::string& path, const std::string& bytes) { return host::Write(path, bytes); }

unsigned long MakeFolder(const std::string& path) { return host::MakeFolder(path); }

bool Exists(const std::string& path) { return host::TraitsOf(path).ok(); }

bool IsFolder(const std::string& path) { return host::IsFolder(path); }

unsigned long SetReadOnly(const std::string& path, bool readOnly) { return host::SetReadOnly(path, readOnly); }

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    const host::Result<std::vector<host::FolderEntry>> listed = host::List(folder);
    for (const host::FolderEntry& entry : listed.value) names.push_back(entry.name);
    return names;
}

unsigned long RemoveTree(const std::string& path) { return host::RemoveTree(path); }

std::string AsFolder(std::string path) {
    // Either separator counts as present. An empty path stays empty, as a lone "\" would mean the
    // root of the current drive.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}

std::wstring Wide(const std::string& text) {
    // The conversion call fails on a length of 0, so empty text is answered beforehand.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call only measures and the second fills. With the size given explicitly, no
    // terminating zero is counted, so the string has exactly the right length.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

// Characters that the code page lacks are replaced by the system, so a name may not survive the
// way to narrow text and back.
std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace mzb::check::files
