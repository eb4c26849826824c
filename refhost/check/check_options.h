#pragma once

#include <optional>
#include <string>
#include <vector>

#include "refhost/check/language.h"

namespace mzb::check {

// The command line a user gives: [FOLDER] [--dll PATH] [--lang de|en]
// [--list] [--help], the options' words in any case, as
// UTF-8 (a path may hold characters that the system's code page has not).
struct CheckOptions {
    std::string folder;  // empty: the user's folder for temporary files
    std::string module;  // empty: the DLL beside the program; a folder: the DLL in it
    std::optional<Language> language;
    bool help = false;
    bool list = false;  // --list: the checks, not a check
};

// What is wrong with a command line: the phrase and the value it names.
struct CheckOptionsError {
    const Phrase* phrase;
    std::string value;
    std::optional<Language> language;  // as far as the command line chose one
};

// The options; CheckOptionsError when the command line is wrong. An
// argument with a double quote in it, which a folder in quotes that ends in
// a backslash gives ("C:\Data\" --lang en comes as one argument,
// C:\Data" --lang en), ends at the quote, and what follows it is read as
// arguments of their own.
CheckOptions ParseCheckOptions(const std::vector<std::string>& arguments);

// A copy of the check: the option of its role and the role's arguments.
struct Role {
    std::string option;
    std::vector<std::string> arguments;
};

// The role, when the command line is a copy's.
std::optional<Role> RoleOf(const std::vector<std::string>& arguments);

}  // namespace mzb::check
