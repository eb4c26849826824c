/*
 * Numbers the calls of the file system seam from zero and turns each number into its text at
 * compile time, so a call can serve as an array index and be printed.
 */
#pragma once

#include <cstddef>
#include <string_view>

namespace mzb::testing {

// The calls of the file system seam, named once for every test double.
enum class SeamCall {
    ExecutablePath,
    AttributesOf,
    CanonicalPath,
    ReadWholeFile,
    CreateNew,
    OpenExisting,
    CheckTakeOver,
    RemoveOnClose,
    Write,
    Flush,
    KeepAttributes,
    MoveOver,
    FlushMove,
    Close,
    WaitForTurn,
    EndTurn,
    CloseAndRemove,
    OpenInPlace,
    ReadAll,
    WriteAt,
    CutAt,
    MarkChanged,
    FullPath,
    ErrorText,
    MonotonicMilliseconds,
    Sleep,
    // Stays last: its value, 26, is the number of calls before it, and is itself no call.
    Count
};

constexpr std::size_t kSeamCallCount = static_cast<std::size_t>(SeamCall::Count);

// Indexes by position, so the names follow the enum's order; a forgotten name leaves an empty one
// at the end.
constexpr std::string_view NameOf(SeamCall call) {
    constexpr std::string_view names[kSeamCallCount] = {
        "ExecutablePath", "AttributesOf",   "CanonicalPath", "ReadWholeFile", "CreateNew",
        "OpenExisting",   "CheckTakeOver",  "RemoveOnClose", "Write",         "Flush",
        "KeepAttributes", "MoveOver",       "FlushMove",     "Close",         "WaitForTurn",
        "EndTurn",        "CloseAndRemove", "OpenInPlace",   "ReadAll",       "WriteAt",
        "CutAt",          "MarkChanged",    "FullPath",      "ErrorText",     "MonotonicMilliseconds",
        "Sleep"};
    return names[static_cast<std::size_t>(call)];
}

}  // namespace mzb::testing
