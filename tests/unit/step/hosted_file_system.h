#pragma once

#include "platform/mapped_file_system.h"

namespace mzb::testing {

// The files of a host program in C:\Sim\, below a scratch folder.
class HostedFileSystem : public MappedFileSystem {
public:
    static constexpr const char* kHostFolder = "C:\\Sim\\";

    explicit HostedFileSystem(const ScratchFolder& scratch) : MappedFileSystem(scratch, kHostFolder) {}
};

}  // namespace mzb::testing
