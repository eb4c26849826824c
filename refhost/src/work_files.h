#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "file_holder.h"
#include "report.h"
#include "scenario_host.h"
#include "text_style.h"

namespace mzb::refhost {

// Paths in a scenario: "{HOST}\" stands for the host folder, a relative
// path lies in the host folder, and an absolute one ("C:\...", "\\...",
// "/...") is taken as it is.
std::string ResolvePath(std::string_view path, const std::string& hostFolder);

// Replaces every "{HOST}\" in a text by the host folder.
std::string ExpandHostPlaceholder(std::string_view text, const std::string& hostFolder);

// Removes a file or a folder with everything in it, read-only or not. The
// system's error code, 0 on success (also when nothing is there).
unsigned long DeleteTree(const std::string& path);

// The file commands of a scenario: writing, showing, deleting, listing and
// holding files, as a person or another program would beside the module.
class WorkFiles {
public:
    WorkFiles(std::string hostFolder, Report& report, const TextStyle& style)
        : hostFolder_(std::move(hostFolder)), report_(report), style_(style) {}
    ~WorkFiles();
    WorkFiles(const WorkFiles&) = delete;
    WorkFiles& operator=(const WorkFiles&) = delete;

    void Write(std::string_view path, std::string_view bytes);
    void Dump(std::string_view path);
    void Delete(std::string_view path);
    void MakeFolder(std::string_view path);
    void RemoveFolder(std::string_view path);
    void List(std::string_view path, bool maskClock);
    void Hold(std::string_view path, const HoldMode& mode, const HoldTiming& timing);
    void Release(std::string_view path);  // empty: all
    // What each repeating holder did so far (depends on timing).
    void ShowHolds();
    void SetReadOnly(std::string_view path, bool readOnly);

private:
    std::string Resolve(std::string_view path) const { return ResolvePath(path, hostFolder_); }
    std::string Shown(const std::string& fullPath) const { return style_.Plain(fullPath); }
    void Failed(const std::string& what, const std::string& fullPath, unsigned long error);

    std::string hostFolder_;
    Report& report_;
    const TextStyle& style_;
    std::map<std::string, std::unique_ptr<FileHolder>> held_;
};

}  // namespace mzb::refhost
