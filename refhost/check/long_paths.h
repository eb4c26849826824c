#pragma once

#include <optional>
#include <string>
#include <vector>

// The check's own file work, through the host's file layer on full paths of
// any length (files/win32_files.h), so that it reaches every file the module
// may make: paths are 8-bit texts in the system's code page, as the module
// gets them.
namespace mzb::check::files {

// The path as the system completes it against the current folder.
std::string FullPath(const std::string& path);
// The form the wide functions take beyond MAX_PATH ("\\?\...").
std::wstring LongPath(const std::string& path);

std::optional<std::string> Read(const std::string& path);
// Creates or replaces the file; the system's error code, 0 when it worked.
unsigned long Write(const std::string& path, const std::string& bytes);
unsigned long MakeFolder(const std::string& path);
bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
unsigned long SetReadOnly(const std::string& path, bool readOnly);

// The names in a folder, sorted; nothing when it cannot be listed.
std::vector<std::string> Names(const std::string& folder);

// Removes a file, or a folder with everything in it, read-only or not; the
// system's error code of the first thing that could not be removed, 0
// when all is gone (or was never there).
unsigned long RemoveTree(const std::string& path);

// The path with a trailing separator.
std::string AsFolder(std::string path);

// Between the system's code page and the wide form, for what the system
// names in wide texts (names, roots, file systems).
std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& wide);

}  // namespace mzb::check::files
