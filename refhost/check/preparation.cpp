#include "preparation.h"

#include <windows.h>

#include "base/component_facts.h"
#include "copies.h"
#include "files/wide_text.h"
#include "files/win32_files.h"
#include "module_file.h"
#include "shown_text.h"
#include "texts.h"
#include "this_program.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

// A module whose load does not end within this time is none a host can use.
constexpr int kLoadSeconds = 30;

std::wstring WideFromUtf8(const std::string& text) { return files::Wide(text, files::Encoding::Utf8); }

std::string Utf8FromWide(const std::wstring& wide) { return files::Narrow(wide, files::Encoding::Utf8); }

// Whether the characters come through the code page and back unchanged.
bool RoundTrips(const std::wstring& wide) {
    if (wide.empty()) return true;
    const int size = static_cast<int>(wide.size());
    BOOL defaulted = FALSE;
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &defaulted);
    if (defaulted || length <= 0) return false;
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, narrow.data(), length, nullptr, nullptr);
    const int back = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, narrow.data(), length, nullptr, 0);
    std::wstring again(static_cast<std::size_t>(back), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, narrow.data(), length, again.data(), back);
    return again == wide;
}

std::wstring ThisProgramWide() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

std::wstring TemporaryFolderWide() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    return std::wstring(path, length);
}

std::string CodePage() { return std::to_string(GetACP()); }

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

// Whether Windows loads the module, tried in a copy of the check, so that a
// module that hangs in its load cannot hold up the check.
std::optional<std::string> DoesNotLoad(const std::string& program, const std::string& module, Language language) {
    const std::optional<unsigned long> error = copies::LoadInAnotherProcess(program, module, kLoadSeconds);
    if (!error) return Say(texts::kLoadDoesNotEnd, language, {std::to_string(kLoadSeconds)});
    if (*error != 0)
        return Say(texts::kDoesNotLoad, language, {SystemErrorText(*error, language), std::to_string(*error)});
    return std::nullopt;
}

struct Refused {
    std::string why;
};

std::string ProgramPath(Language language) {
    const std::wstring wide = ThisProgramWide();
    std::string foreign;
    const std::optional<std::string> path = InSystemCodePage(wide, foreign);
    if (!path) throw Refused{Say(texts::kProgramNotAnsi, language, {Utf8FromWide(wide), CodePage(), foreign})};
    return *path;
}

std::string FolderPath(const CheckOptions& options, Language language) {
    const bool temporary = options.folder.empty();
    const std::wstring wide = temporary ? TemporaryFolderWide() : WideFromUtf8(options.folder);
    std::string foreign;
    const std::optional<std::string> path = InSystemCodePage(wide, foreign);
    if (!path) {
        const Phrase& phrase = temporary ? texts::kTemporaryNotAnsi : texts::kNotAnsi;
        throw Refused{Say(phrase, language, {Utf8FromWide(wide), CodePage(), foreign})};
    }
    const std::string folder = files::AsFolder(files::FullPath(*path));
    if (!files::IsFolder(folder)) throw Refused{Say(texts::kNoFolder, language, {Plain(folder)})};
    return folder;
}

std::string ModulePath(const CheckOptions& options, const std::string& program, Language language) {
    std::string module = refhost::FolderOfPath(program) + std::string(facts::kModuleName);
    if (!options.module.empty()) {
        const std::wstring wide = WideFromUtf8(options.module);
        std::string foreign;
        const std::optional<std::string> given = InSystemCodePage(wide, foreign);
        if (!given) throw Refused{Say(texts::kProgramNotAnsi, language, {Utf8FromWide(wide), CodePage(), foreign})};
        module = files::FullPath(*given);
        // A folder: the component in it.
        if (files::IsFolder(module)) module = files::AsFolder(module) + std::string(facts::kModuleName);
    }
    if (!files::Exists(module) || files::IsFolder(module)) {
        throw Refused{Say(texts::kNoModule, language, {Plain(module)})};
    }
    std::optional<std::string> notAModule = NotAModule(module, language);
    if (!notAModule) notAModule = DoesNotLoad(program, module, language);
    if (notAModule) {
        throw Refused{
            Say(texts::kNotAModule, language, {Plain(module), *notAModule, Say(texts::kCopyPackagesDll, language)})};
    }
    return module;
}

}  // namespace

std::optional<std::string> InSystemCodePage(const std::wstring& path, std::string& foreign) {
    if (RoundTrips(path)) return files::Narrow(path);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A character outside the basic plane is two of the string's.
        const std::size_t length = IS_HIGH_SURROGATE(path[i]) && i + 1 < path.size() ? 2 : 1;
        const std::wstring character = path.substr(i, length);
        if (!RoundTrips(character)) {
            foreign = Utf8FromWide(character);
            break;
        }
        i += length - 1;
    }
    return std::nullopt;
}

Preparation Prepare(const CheckOptions& options, Language language) {
    try {
        Prepared prepared;
        prepared.program = ProgramPath(language);
        prepared.folder = FolderPath(options, language);
        prepared.module = ModulePath(options, prepared.program, language);
        return {prepared, {}};
    } catch (const Refused& refused) {
        return {std::nullopt, refused.why};
    }
}

std::string WorkFolderRefusal(const std::string& folder, unsigned long error, Language language) {
    const std::string reason = SystemErrorText(error, language);
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) {
        return Say(texts::kNotWritable, language, {Plain(folder), reason});
    }
    return Say(texts::kNoWorkFolder, language, {Plain(folder), reason});
}

}  // namespace mzb::check
