#pragma once

#include <cctype>
#include <string>

namespace mzb::testing {

// A case's name as GoogleTest takes it for a parameter: its letters and
// digits alone.
inline std::string CaseName(const char* name) {
    std::string compact;
    for (const char* c = name; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) compact += *c;
    }
    return compact;
}

}  // namespace mzb::testing
