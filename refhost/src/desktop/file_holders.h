#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "refhost/src/desktop/file_holder.h"
#include "refhost/src/language/host_parts.h"

namespace mzb::refhost {

// The files other programs hold open, by path, until released or until the
// scenario ends.
class FileHolders final : public HoldsPart {
public:
    FileHolders(std::string hostFolder, Report& report, const TextStyle& style)
        : hostFolder_(std::move(hostFolder)), report_(report), style_(style) {}

    // SystemError when the first open fails.
    void Hold(std::string_view path, const HoldMode& mode, const HoldTiming& timing) override;
    void Release(std::string_view path) override;
    // What each repeating holder did so far (depends on timing).
    void ShowHolds() override;

private:
    std::string hostFolder_;
    Report& report_;
    const TextStyle& style_;
    std::map<std::string, std::unique_ptr<FileHolder>> held_;
};

}  // namespace mzb::refhost
