#pragma once

#include <string>
#include <utility>

#include "base/error.h"

namespace mzb::testing {

// The message of the module's error that the work ends with; "" when it runs through.
template <typename Work>
std::string ErrorOf(Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

}  // namespace mzb::testing
