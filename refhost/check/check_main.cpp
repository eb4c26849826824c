// Merkzeilenbank_t-check: checks the module on the machine it is to run on,
// in a folder of the user's choice, with the reference host's own parts,
// and reports each check with what was expected and what came.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "refhost/check/check_copy.h"
#include "refhost/check/check_options.h"
#include "refhost/check/check_output.h"
#include "refhost/check/copies.h"
#include "refhost/check/run_checks.h"
#include "refhost/check/texts.h"
#include "refhost/files/lines.h"
#include "refhost/files/wide_text.h"
#include "refhost/src/calling/x87.h"

namespace {

using namespace mzb::check;
namespace files = mzb::refhost::files;

void PrintText(const std::string& text) {
    for (const mzb::refhost::Line& line : mzb::refhost::SplitLines(text)) PrintLine(std::string(line.text));
}

// The arguments as the user typed them, whatever the code page holds.
std::vector<std::string> UserArguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; i < count; ++i) utf8.push_back(files::Narrow(arguments[i], files::Encoding::Utf8));
    LocalFree(arguments);
    return utf8;
}

int RunRole(const Role& role) {
    if (role.option == copies::kWriterOption) return copies::WriterRole(role.arguments);
    if (role.option == copies::kLeftoverOption) return copies::LeftoverRole(role.arguments);
    if (role.option == copies::kLoaderOption) return copies::LoaderRole(role.arguments);
    if (role.option == copies::kCheckOption) return CheckRole(role.arguments);
    return copies::OpenRole(role.arguments);
}

}  // namespace

int main(int argc, char** argv) {
    mzb::refhost::x87::SetControlWord(mzb::refhost::x87::kHostControlWord);
    // Copies of the check get pipes of their own, not this one's output.
    SetHandleInformation(GetStdHandle(STD_OUTPUT_HANDLE), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(GetStdHandle(STD_ERROR_HANDLE), HANDLE_FLAG_INHERIT, 0);
    // A copy's arguments are the check's own, in the system's code page.
    if (const std::optional<Role> role = RoleOf(std::vector<std::string>(argv + 1, argv + argc))) {
        return RunRole(*role);
    }
    CheckOptions options;
    try {
        options = ParseCheckOptions(UserArguments());
    } catch (const CheckOptionsError& error) {
        const Language language = error.language.value_or(UserLanguage());
        PrintLine(Say(*error.phrase, language, {error.value}));
        PrintText(Say(texts::kUsage, language));
        KeepWindowOpen(language);
        return kCannotRun;
    }
    const Language language = options.language.value_or(UserLanguage());
    if (options.help) {
        PrintText(Say(texts::kUsage, language));
        return kAllPassed;
    }
    if (options.list) {
        ListChecks(language);
        return kAllPassed;
    }
    return RunChecks(options, language);
}
