/*
 * Opens a file straight through the Win32 API and holds the handle for the object's lifetime, so
 * the sharing mode limits other opens until the destructor runs.
 */
#pragma once

#include <windows.h>

#include <string>

namespace mzb::testing {

// A handle held as another program would hold it.
class OtherProgramHandle {
public:
    // A failed open doesn't throw; check IsOpen() first.
    OtherProgramHandle(const std::string& path, DWORD access, DWORD sharing, DWORD disposition = OPEN_EXISTING)
        : handle_(CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OtherProgramHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    // A copy would close the same handle twice.
    OtherProgramHandle(const OtherProgramHandle&) = delete;
    OtherProgramHandle& operator=(const OtherProgramHandle&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace mzb::testing
