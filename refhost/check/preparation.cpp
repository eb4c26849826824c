/*
 * Decides whether the checks can run and gathers the program, folder and module paths they need.
 * Prepare settles the folder first and then the module; both paths must survive the system's code
 * page unchanged before they are made full and looked up. A module is then judged by its headers
 * and after that by a trial load in another process. A step that finds a reason to refuse throws
 * Refused with the finished text, which Prepare catches and returns as the refusal.
 */
#include "refhost/check/preparation.h"

#include <windows.h>

#include <cwctype>

#include "base/component_facts.h"
#include "refhost/check/check_output.h"
#include "refhost/check/copies.h"
#include "refhost/check/module_file.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/files/wide_text.h"
#include "refhost/files/win32_files.h"
#include "refhost/src/program/this_program.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

// A module whose load does not end within this time is none a host can use.
constexpr int kLoadSeconds = 30;

std::wstring WideFromUtf8(const std::string& text) { return files::Wide(text, files::Encoding::Utf8); }

std::string Utf8FromWide(const std::wstring& wide) { return files::Narrow(wide, files::Encoding::Utf8); }

// Whether the characters come through the code page and back unchanged.
bool RoundTrips(const std::wstring& wide) {
    // Has to be answered here: WideCharToMultiByte fails for a length of 0, and an empty text
    // would count as not convertible.
    if (wide.empty()) return true;
    const int size = static_cast<int>(wide.size());
    BOOL defaulted = FALSE;
    // Without a buffer the call only measures. WC_NO_BEST_FIT_CHARS keeps Windows from putting a
    // similar letter in place of one the code page lacks, which would name another file; such a
    // letter sets `defaulted` instead.
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &defaulted);
    if (defaulted || length <= 0) return false;
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, narrow.data(), length, nullptr, nullptr);
    // Bytes that are invalid in the code page give 0 here, so `again` stays empty and the
    // comparison below fails, as it should.
    const int back = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, narrow.data(), length, nullptr, 0);
    std::wstring again(static_cast<std::size_t>(back), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, narrow.data(), length, again.data(), back);
    return again == wide;
}

std::wstring ThisProgramWide() {
    // Room for the longest path Windows allows, 32767 characters and the terminator, so that a
    // deep folder does not cut the name short.
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

// The separator stays on, so a file name can be appended directly: "C:\a\b.exe" gives "C:\a\". A
// path without a separator gives an empty string.
std::wstring FolderOfWide(const std::wstring& path) {
    const std::size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

// On failure the length is 0 and the result empty, which LiesBelow takes as no folder at all.
std::wstring TemporaryFolderWide() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    return std::wstring(path, length);
}

// The path with the system's long names, as far as it is there.
std::wstring LongNames(const std::wstring& path) {
    std::wstring names(32768, L'\0');
    const DWORD length = GetLongPathNameW(path.c_str(), names.data(), static_cast<DWORD>(names.size()));
    // 0 means failure, for instance when the path does not exist; a value of the buffer's size or
    // more is the size that would be needed. Either way the path is used as it came.
    if (length == 0 || length >= names.size()) return path;
    names.resize(length);
    return names;
}

std::wstring Lowered(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::string CodePage() { return std::to_string(GetACP()); }

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
// name.
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// The known limit that a refusal for the code page names, as a paragraph
// of its own.
std::string CodePageLimit(Language language) {
    return "\n" + Say(texts::kLimitOfCodePage, language, {Say(texts::kLimitCodePage, language)});
}

// What a module file is not, when it is no DLL for a 32-bit host.
std::optional<std::string> NotAModule(const std::string& path, Language language) {
    const ModuleFile file = InspectModuleFile(path);
    switch (file.kind) {
    case ModuleFileKind::Dll: return std::nullopt;
    case ModuleFileKind::Unreadable: return Say(texts::kUnreadable, language, {SystemErrorText(file.error, language)});
    case ModuleFileKind::Empty: return Say(texts::kEmptyFile, language);
    case ModuleFileKind::NoImage: return Say(texts::kNoProgramFile, language);
    case ModuleFileKind::OtherMachine: return Say(texts::kOtherMachine, language, {MachineName(file.machine)});
    case ModuleFileKind::Program: return Say(texts::kNoDll, language);
    }
    return std::nullopt;
}

// Why the check cannot run: a paragraph a line.
struct Refused {
    // Thrown from any depth of the helpers below, so that they can return plain paths and need not
    // pass a failure up by hand.
    std::string why;
};

// What to do about a file that is no component: put the package's DLL in
// the place of one of its name, or name it.
std::string WhatToDo(const std::string& module, Language language) {
    // Compared as wide text, because Lowered works on whole characters and not on the bytes of a
    // code page.
    const bool componentsName =
        Lowered(files::Wide(NameOf(module))) == Lowered(files::Wide(std::string(facts::kModuleName)));
    return Say(componentsName ? texts::kCopyPackagesDll : texts::kNamePackagesDll, language);
}

// Whether Windows loads the module and finds the component's entry points
// in it, tried in a copy of the check, so that a module that hangs in its
// load cannot hold up the check.
void ExpectLoadsAsComponent(const std::string& program, const std::string& module, Language language) {
    const std::string shown = PathText(module);
    const std::string copyThere = WhatToDo(module, language);
    std::optional<copies::Loaded> loaded;
    try {
        loaded = copies::LoadInAnotherProcess(program, module, kLoadSeconds);
    } catch (const copies::CopyNotStarted& error) {
        // Here the copy itself did not start, which says nothing about the module; the text
        // therefore speaks of the machine and leaves out what to do about the DLL.
        throw Refused{Say(texts::kLoaderDoesNotStart, language, {SystemErrorText(error.code(), language)}) + "\n" +
                      Say(texts::kMachineRemedy, language)};
    }
    // No result means that the load had not ended after kLoadSeconds. This has to be asked before
    // the error and the missing names are read from it.
    if (!loaded) {
        const std::string why = Say(texts::kLoadDoesNotEnd, language, {std::to_string(kLoadSeconds)});
        throw Refused{Say(texts::kNotAModule, language, {shown, why, copyThere})};
    }
    if (loaded->error != 0) {
        const std::string why =
            Say(texts::kDoesNotLoad, language,
                {SystemErrorText(loaded->error, language, Plain(NameOf(module))), std::to_string(loaded->error)});
        throw Refused{Say(texts::kNotAModule, language, {shown, why, copyThere})};
    }
    if (!loaded->missing.empty()) {
        std::string names;
        // The comma goes before every name but the first: "A, B, C".
        for (const std::string& name : loaded->missing) names += (names.empty() ? "" : ", ") + name;
        const std::string why =
            SayCount(texts::kLacksExports, static_cast<long long>(loaded->missing.size()), language, {names});
        throw Refused{Say(texts::kNotAComponent, language, {shown, why, copyThere})};
    }
}

std::string FolderPath(const CheckOptions& options, Language language) {
    // Without a folder option the folder for temporary files is checked, and a refusal for the
    // code page then has a sentence of its own, as the user never named that path.
    const bool temporary = options.folder.empty();
    const std::wstring wide = temporary ? TemporaryFolderWide() : WideFromUtf8(options.folder);
    std::string foreign;
    const std::optional<std::string> path = InSystemCodePage(wide, foreign);
    if (!path) {
        const Phrase& phrase = temporary ? texts::kTemporaryNotAnsi : texts::kNotAnsi;
        throw Refused{Say(phrase, language, {PathTextOfUtf8(Utf8FromWide(wide)), CodePage(), foreign}) +
                      CodePageLimit(language)};
    }
    const std::string full = files::FullPath(*path);
    const std::string folder = files::AsFolder(full);
    if (files::IsFolder(folder)) return folder;
    // Asks about the path as it was before AsFolder, since it may name a file. One that turns out
    // to be a 32-bit DLL gets its own sentence: the module was given where the folder belongs.
    if (files::Exists(full)) {
        const bool module = InspectModuleFile(full).kind == ModuleFileKind::Dll;
        throw Refused{Say(module ? texts::kFolderIsModule : texts::kFolderIsFile, language, {PathText(full)})};
    }
    throw Refused{Say(texts::kNoFolder, language, {PathText(folder)})};
}

// Why there is no module at its place, as fits how the check was started.
std::string NoModule(const CheckOptions& options, const std::string& module, const std::wstring& program,
                     bool givenFolder, Language language) {
    const std::string shown = PathText(module);
    // The order goes from what the user named to what can only be inferred: a folder given for the
    // module, then a module path, and only then the place the program was started from.
    if (givenFolder) return Say(texts::kNoModuleInFolder, language, {shown});
    if (!options.module.empty()) return Say(texts::kNoModule, language, {shown});
    const std::wstring folder = FolderOfWide(program);
    // A double-click in a zip file unpacks the program alone into a folder
    // for temporary files.
    if (LiesBelow(folder, TemporaryFolderWide())) {
        return Say(texts::kNoModuleInZip, language, {PathTextOfUtf8(Utf8FromWide(folder))});
    }
    // Taken for a double-click only if no folder was given either and the console is the program's
    // own.
    const bool doubleClicked = options.folder.empty() && OnItsOwnConsole();
    return Say(doubleClicked ? texts::kNoModuleDoubleClicked : texts::kNoModuleBeside, language, {shown});
}

std::string ModulePath(const CheckOptions& options, const std::wstring& program, Language language) {
    // The default is the component's name beside this program; a module option replaces the whole
    // path, not just the name.
    std::wstring wide = FolderOfWide(program) + WideFromUtf8(std::string(facts::kModuleName));
    if (!options.module.empty()) wide = WideFromUtf8(options.module);
    std::string foreign;
    const std::optional<std::string> path = InSystemCodePage(wide, foreign);
    if (!path) {
        throw Refused{Say(texts::kModuleNotAnsi, language, {PathTextOfUtf8(Utf8FromWide(wide)), CodePage(), foreign}) +
                      CodePageLimit(language)};
    }
    std::string module = files::FullPath(*path);
    // A folder: the component in it.
    const bool givenFolder = !options.module.empty() && files::IsFolder(module);
    // From here on `module` names a file in either case, and givenFolder remembers which sentence
    // fits if it is not there.
    if (givenFolder) module = files::AsFolder(module) + std::string(facts::kModuleName);
    // A folder that happens to bear the component's name exists too, but is no module.
    if (!files::Exists(module) || files::IsFolder(module)) {
        throw Refused{NoModule(options, module, program, givenFolder, language)};
    }
    // The headers are read before the trial load, so that a file that is plainly no 32-bit DLL
    // gets an exact reason and no process is started for it.
    if (const std::optional<std::string> notAModule = NotAModule(module, language)) {
        throw Refused{Say(texts::kNotAModule, language, {PathText(module), *notAModule, WhatToDo(module, language)})};
    }
    ExpectLoadsAsComponent(Utf8FromWide(program), module, language);
    return module;
}

}  // namespace

std::optional<std::string> InSystemCodePage(const std::wstring& path, std::string& foreign) {
    // The whole path is tried first, and the search below only finds the character to name.
    // `foreign` is left untouched when the path converts.
    if (RoundTrips(path)) return files::Narrow(path);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A character outside the basic plane is two of the string's.
        const std::size_t length = IS_HIGH_SURROGATE(path[i]) && i + 1 < path.size() ? 2 : 1;
        const std::wstring character = path.substr(i, length);
        if (!RoundTrips(character)) {
            foreign = Utf8FromWide(character);
            break;
        }
        // Steps over the second half of a pair: with length 2 this adds 1 and the loop adds the
        // other. Tested alone, that half would not be a character.
        i += length - 1;
    }
    return std::nullopt;
}

std::string ThisProgram() { return Utf8FromWide(ThisProgramWide()); }

bool LiesBelow(const std::wstring& path, const std::wstring& folder) {
    if (folder.empty()) return false;
    std::wstring within = Lowered(LongNames(folder));
    // The closing separator keeps a neighbour with the same beginning out: "c:\temp2\x" does not
    // begin with "c:\temp\", though it does begin with "c:\temp".
    if (within.back() != L'\\') within += L'\\';
    // Both sides go through LongNames and Lowered, so that a short name such as "PROGRA~1" can
    // match its long form. A path that does not exist keeps the names it came with.
    const std::wstring full = Lowered(LongNames(path));
    return full.compare(0, within.size(), within) == 0;
}

Preparation Prepare(const CheckOptions& options, Language language) {
    Preparation preparation;
    try {
        Prepared prepared;
        const std::wstring program = ThisProgramWide();
        prepared.program = Utf8FromWide(program);
        prepared.folder = FolderPath(options, language);
        // Stored before the module is looked at, so that the folder is still known when ModulePath
        // refuses.
        preparation.folder = prepared.folder;
        prepared.module = ModulePath(options, program, language);
        // Set only when both paths have passed, so a caller sees either a complete Prepared or a
        // refusal.
        preparation.prepared = prepared;
    } catch (const Refused& refused) {
        preparation.refusal = refused.why;
    }
    return preparation;
}

std::string WorkFolderRefusal(const std::string& folder, unsigned long error, Language language) {
    const std::string reason = SystemErrorText(error, language);
    // These two errors mean that the folder cannot be written to, which has its own sentence; any
    // other error gets the general one. Both texts carry the system's reason.
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) {
        return Say(texts::kNotWritable, language, {PathText(folder), reason});
    }
    return Say(texts::kNoWorkFolder, language, {PathText(folder), reason});
}

}  // namespace mzb::check
