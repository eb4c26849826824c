#pragma once

#include <stdexcept>
#include <string>

namespace mzb {

// The one error type of the module. Its message is the text the host shows,
// as Windows-1252 bytes.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace mzb
