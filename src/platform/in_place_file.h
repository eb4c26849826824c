#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_buffer.h"
#include "platform/system.h"
#include "platform/waiting.h"

namespace mzb::platform {

// How a change in place ended.
struct [[nodiscard]] EndChange {
    Status status;
    // The file holds its old end: nothing was changed, or a failed change
    // was undone. False once the change is made, and after a failure whose
    // undo the system refused too.
    bool asItWas = false;
};

// A file read and then changed where it lies, at its end only: bytes
// written behind what it keeps, its last bytes cut off, or both. Others
// may read it meanwhile, but none write, move or remove it (see
// OpenInPlace). A change costs one flush whatever the file's size, two when
// it both cuts and writes, and a failed one is undone before it is
// reported.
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
    // The old end is cut off first, and the new end written only once the
    // cut is on the disk, so that no byte of it lands where old bytes still
    // stand: a crash or a power cut leaves the first `at` bytes and behind
    // them a part of the old end or a part of the new one, never a mix. A
    // cut that another program keeps out for a moment (a view of the file
    // mapped into its memory) is waited for within the budget; refused, it
    // leaves the file as it was, of kind InUse. When not all of the change
    // reaches the disk, `oldEnd` is put back the same way and the status is
    // of kind WriteFailed: the file is as it was, unless the system refuses
    // the undo as well (a share that is gone), which can leave a part of
    // either end behind, as a crash would.
    EndChange ChangeEnd(std::uint64_t at, std::string_view oldEnd, std::string_view newEnd, WaitBudget& budget);
    // Lets go of the file.
    void Close();

private:
    InPlaceFile(System& files, FileHandle handle) : files_(&files), handle_(handle) {}

    Status WriteBehindCut(std::uint64_t at, std::string_view end, bool afterCut);
    bool PutBack(std::uint64_t at, std::string_view oldEnd);

    System* files_;  // none once closed
    FileHandle handle_;
};

}  // namespace mzb::platform
