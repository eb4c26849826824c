#pragma once

#include <optional>
#include <string>

#include "refhost/check/language.h"

// What the check tells of the machine, the folder and the module in its
// header, for a support request: read from the system, never assumed.
namespace mzb::check {

struct FolderFacts {
    std::string root;        // the volume's root, or the share's
    std::string fileSystem;  // empty when the system does not tell
    bool network = false;    // a share, or a drive mapped to one
};

FolderFacts DescribeFolder(const std::string& folder);
// "NTFS on C:\, local", in the language.
std::string FolderDescription(const std::string& folder, Language language);

// "10.0.19045", and the Wine version where it runs under Wine.
std::string WindowsVersion();
// "ANSI 1252, OEM 850".
std::string CodePages();
// "de-DE": the user's interface language and regional settings.
std::string InterfaceLanguage();
std::string RegionalSettings();
// The user's short date and long time pattern.
std::string ShortDatePattern();
std::string TimePattern();

// The file version in the module's version resource; nothing without one.
std::optional<std::string> FileVersionOf(const std::string& module);
// In hex; nothing when the file cannot be read.
std::optional<std::string> Sha256Of(const std::string& path);

}  // namespace mzb::check
