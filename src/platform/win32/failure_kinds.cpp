#include "platform/win32/failure_kinds.h"

#include <windows.h>

namespace mzb::platform {

FailureKind KindOfError(std::uint32_t error) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return FailureKind::AlreadyExists;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return FailureKind::InUse;
    case ERROR_ACCESS_DENIED: return FailureKind::AccessDenied;
    case ERROR_FILE_NOT_FOUND: return FailureKind::NotFound;
    default: return FailureKind::Other;
    }
}

}  // namespace mzb::platform
