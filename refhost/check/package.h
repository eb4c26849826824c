#pragma once

#include <string>

#include "refhost/check/language.h"

// What the check knows of the package it belongs to, and whether a module
// is that package's DLL.
namespace mzb::check::package {

// "1.1.0".
std::string Version();

// Where to send a report: the package build's setting, or, without one, to
// whoever gave the user the package (in the language).
std::string ReportTo(Language language);

// Whether a module is the package's DLL: its file version and its SHA-256
// against those the check was built with.
struct Identity {
    bool own = false;
    std::string why;  // when not: in the language (UTF-8)
};
Identity Identify(const std::string& fileVersion, const std::string& sha256, Language language);

}  // namespace mzb::check::package
