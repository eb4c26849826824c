#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_buffer.h"
#include "platform/system.h"
#include "platform/waiting.h"

namespace mzb::platform {

// A file read and then changed where it lies, at its end only: bytes
// written behind what it holds, or its last bytes cut off. Others may read
// it meanwhile, but none write, move or remove it (see OpenInPlace). A
// change costs one flush whatever the file's size, and a failed one is
// undone before it is reported.
class InPlaceFile {
public:
    // Waits within the budget while another program holds the file; any
    // other failure says that this file is not to be changed in place.
    static StatusOr<InPlaceFile> Open(System& files, const std::string& path, WaitBudget& budget);

    InPlaceFile(InPlaceFile&& other) noexcept;
    InPlaceFile& operator=(InPlaceFile&&) = delete;
    InPlaceFile(const InPlaceFile&) = delete;
    InPlaceFile& operator=(const InPlaceFile&) = delete;
    ~InPlaceFile();

    // The whole content, read once after the open.
    StatusOr<ByteBuffer> ReadAll();
    // The file holds `oldEnd` behind its first `at` bytes; afterwards it
    // holds `newEnd` there instead, is marked changed and is on the disk.
    // When not all of that reaches the disk, `oldEnd` is put back the same
    // way and the status is of kind WriteFailed: the file is as it was,
    // unless the system refuses the undo as well (a share that is gone),
    // which can leave a part of `newEnd` behind.
    Status ChangeEnd(std::uint64_t at, std::string_view oldEnd, std::string_view newEnd);
    // Lets go of the file.
    void Close();

private:
    InPlaceFile(System& files, FileHandle handle) : files_(&files), handle_(handle) {}

    Status PutEnd(std::uint64_t at, std::string_view end, bool cut);

    System* files_;  // none once closed
    FileHandle handle_;
};

}  // namespace mzb::platform
