#pragma once

#include <optional>
#include <string>

#include "refhost/check/check_options.h"
#include "refhost/check/language.h"

// Before any check: whether the check can run at all, in the folder and on
// the module it was given, and from where it was started. What it cannot
// use it refuses with a sentence, never a number alone.
namespace mzb::check {

// What the checks work with: the module and the folder as 8-bit paths in
// the system's code page, as the module gets them; this program in UTF-8,
// since it may lie anywhere.
struct Prepared {
    std::string program;  // UTF-8: this program, which copies of itself are started from
    std::string folder;   // ends in a separator
    std::string module;   // a full path
};

struct Preparation {
    std::optional<Prepared> prepared;
    std::string refusal;  // when not prepared: why, in the language (UTF-8), a paragraph a line
    // The folder to check once it is known to be one the component can use,
    // also when the check is refused later (code page, with its separator).
    std::string folder;
};

Preparation Prepare(const CheckOptions& options, Language language);

// Why no work folder could be made in the folder, for the system's error.
std::string WorkFolderRefusal(const std::string& folder, unsigned long error, Language language);

// The path in the system's code page; nothing when it holds a character the
// code page does not have, which is then in `foreign` (UTF-8).
std::optional<std::string> InSystemCodePage(const std::wstring& path, std::string& foreign);

// This program's path (UTF-8), wherever it lies.
std::string ThisProgram();

// Whether the path lies in the folder or below it, the system's short and
// long names and the case of letters alike.
bool LiesBelow(const std::wstring& path, const std::wstring& folder);

}  // namespace mzb::check
