/*
 * Carries out a scenario's file commands through the files functions, which return their errors as
 * values. Each command first resolves its path against the host folder. Must is the bridge to
 * exceptions: it unwraps a value or throws SystemError with the action in words. Conditions a
 * scenario may meet in the normal course, such as a missing folder, are tested beforehand and
 * become report lines instead.
 */
#include "refhost/src/world/work_files.h"

#include <utility>
#include <vector>

#include "base/component_facts.h"
#include "refhost/files/lines.h"
#include "refhost/files/win32_files.h"
#include "refhost/src/world/fake_clock.h"

namespace mzb::refhost {

namespace {

// The length test guards the look at the third character. "C:/a" passes, while "C:a" counts as
// relative.
bool IsAbsolute(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
    return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

// Digits after the archive marker carry the date and time of an archive copy.
std::string MaskClockDigits(const std::string& name) {
    // Names without the marker come back unchanged, and so do digits in front of it. Letters and
    // separators behind it survive: "0930_b" becomes "####_b".
    const std::size_t at = name.find(facts::kArchiveMarker);
    if (at == std::string::npos) return name;
    std::string masked = name;
    for (std::size_t i = at + facts::kArchiveMarker.size(); i < masked.size(); ++i) {
        if (masked[i] >= '0' && masked[i] <= '9') masked[i] = '#';
    }
    return masked;
}

std::string ByteCount(unsigned long long count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// The value, or SystemError naming `doing`.
template <typename T>
T Must(files::Result<T> result, const std::string& doing) {
    // The result is taken by value, so its content can be moved out to the caller rather than
    // copied.
    if (!result.ok()) throw SystemError(doing, result.error);
    return std::move(result.value);
}

// The overload for operations that give back no value; 0 means success.
void Must(files::Error error, const std::string& doing) {
    if (error != 0) throw SystemError(doing, error);
}

}  // namespace

// The folder is joined as it is, so it must bring its own trailing separator: "C:\h\" and
// "logs\a.txt" give "C:\h\logs\a.txt". A path shorter than the placeholder is fine, as substr
// stops at its end.
std::string ResolvePath(std::string_view path, const std::string& hostFolder) {
    if (path.substr(0, kHostPlaceholder.size()) == kHostPlaceholder) {
        return hostFolder + std::string(path.substr(kHostPlaceholder.size()));
    }
    if (IsAbsolute(path)) return std::string(path);
    return hostFolder + std::string(path);
}

std::string ExpandHostPlaceholder(std::string_view text, const std::string& hostFolder) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t found = text.find(kHostPlaceholder, at);
        if (found == std::string_view::npos) break;
        out.append(text.substr(at, found - at));
        out += hostFolder;
        // Moves past the placeholder in the original text, so each round makes progress and the
        // inserted folder is not searched again.
        at = found + kHostPlaceholder.size();
    }
    out.append(text.substr(at));
    return out;
}

void DeleteTree(const std::string& path, const std::string& doing) { Must(files::RemoveTree(path), doing); }

void WorkFiles::Write(std::string_view path, std::string_view bytes) {
    const std::string full = Resolve(path);
    Must(files::Write(full, bytes), "write " + full);
}

void WorkFiles::Dump(std::string_view path) {
    const std::string full = Resolve(path);
    const files::Result<files::Traits> traits = files::TraitsOf(full);
    if (!traits.ok()) return report_.Info(Shown(full) + ": no such file");
    // Tested before the read, so that a folder gives a report line and not an exception.
    if (traits.value.folder) return report_.Info(Shown(full) + ": a folder");
    const std::string bytes = Must(files::Read(full), "read " + full);
    report_.Info(Shown(full) + ": " + ByteCount(bytes.size()));
    // One shown line per line of the file, each with its line end.
    for (const Line& line : SplitLines(bytes)) {
        // Text and line end are joined again so that the quoted form shows which line end the file
        // has, if any.
        report_.Info("  " + style_.Quoted(std::string(line.text) + std::string(line.end)));
    }
}

void WorkFiles::Delete(std::string_view path) {
    const std::string full = Resolve(path);
    // Gives the scenario a line for a missing path; when something is there, a failed removal
    // throws.
    if (!files::TraitsOf(full).ok()) return report_.Info("nothing at " + Shown(full));
    DeleteTree(full, "delete " + full);
}

void WorkFiles::MakeFolder(std::string_view path) {
    const std::string full = Resolve(path);
    Must(files::MakeFolder(full), "create the folder " + full);
}

void WorkFiles::RemoveFolder(std::string_view path) {
    const std::string full = Resolve(path);
    // Narrower than Delete: a file at this path is not removed.
    if (!files::IsFolder(full)) return report_.Info("no folder at " + Shown(full));
    DeleteTree(full, "remove the folder " + full);
}

void WorkFiles::List(std::string_view path, ListMasking masking) {
    const std::string full = Resolve(path);
    if (!files::IsFolder(full)) return report_.Info(Shown(full) + ": no such folder");
    // Explicit masking works under either clock. Auto depends on the clock: real times would make
    // each listing different, while times set by the scenario repeat.
    const bool mask = masking == ListMasking::Masked || (masking == ListMasking::Auto && !fake_clock::IsFake());
    const std::vector<files::FolderEntry> entries = Must(files::List(full), "list " + full);
    report_.Info(Shown(full) + ": " + std::to_string(entries.size()) + " entries");
    for (const files::FolderEntry& entry : entries) {
        std::string line = "  " + style_.Plain(mask ? MaskClockDigits(entry.name) : entry.name);
        if (entry.traits.folder) line += "\\";
        else line += "  " + ByteCount(entry.traits.size);
        if (entry.traits.readOnly) line += "  read-only";
        report_.Info(line);
    }
}

void WorkFiles::SetReadOnly(std::string_view path, bool readOnly) {
    const std::string full = Resolve(path);
    Must(files::SetReadOnly(full, readOnly), "change the attributes of " + full);
}

}  // namespace mzb::refhost
