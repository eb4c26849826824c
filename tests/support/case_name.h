#pragma once

#include <string>

namespace mzb::testing {

// A case's name as GoogleTest takes it for a parameter: without blanks.
inline std::string CaseName(const char* name) {
    std::string compact;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c != ' ') compact += *c;
    }
    return compact;
}

}  // namespace mzb::testing
