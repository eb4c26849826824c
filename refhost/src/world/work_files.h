#pragma once

#include <string>
#include <string_view>

#include "refhost/src/language/host_parts.h"

namespace mzb::refhost {

// Paths in a scenario: "{HOST}\" stands for the host folder, a relative
// path lies in the host folder, and an absolute one ("C:\...", "\\...",
// "/...") is taken as it is.
std::string ResolvePath(std::string_view path, const std::string& hostFolder);

// Replaces every "{HOST}\" in a text by the host folder.
std::string ExpandHostPlaceholder(std::string_view text, const std::string& hostFolder);

// Removes a file or a folder with everything in it, read-only or not, a
// link as a link (files::RemoveTree); nothing there is no failure.
// SystemError naming `doing` with the first thing the system refused.
void DeleteTree(const std::string& path, const std::string& doing);

// The file commands of a scenario: writing, showing, deleting and listing
// files, as a person would beside the module. SystemError when the system
// refuses.
class WorkFiles final : public FilesPart {
public:
    WorkFiles(std::string hostFolder, Report& report, const TextStyle& style)
        : hostFolder_(std::move(hostFolder)), report_(report), style_(style) {}

    void Write(std::string_view path, std::string_view bytes) override;
    void Dump(std::string_view path) override;
    void Delete(std::string_view path) override;
    void MakeFolder(std::string_view path) override;
    void RemoveFolder(std::string_view path) override;
    // Masked: digits after the archive marker as '#'; automatic: masked
    // while the module's clock is real.
    void List(std::string_view path, ListMasking masking) override;
    void SetReadOnly(std::string_view path, bool readOnly) override;

private:
    std::string Resolve(std::string_view path) const { return ResolvePath(path, hostFolder_); }
    std::string Shown(const std::string& fullPath) const { return style_.Plain(fullPath); }

    std::string hostFolder_;
    Report& report_;
    const TextStyle& style_;
};

}  // namespace mzb::refhost
