#include "child_host.h"

#include <windows.h>

#include "command_line.h"
#include "files/lines.h"
#include "host_errors.h"

namespace mzb::refhost {

namespace {

constexpr UINT kKilledExitCode = 0xDEAD;

}  // namespace

std::unique_ptr<ChildHost> ChildHost::Start(const std::vector<std::string>& arguments) {
    // The list must not be empty: its last element names the scenario in the error text.
    const std::string doing = "start a host on " + arguments.back();
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) throw SystemError(doing, GetLastError());
    // Only the child's end is passed on.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION started{};
    const std::string commandLine = CommandLine(arguments);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const BOOL ok =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started);
    // Read at once, because the CloseHandle calls below may overwrite the thread's last error.
    const DWORD error = ok ? 0 : GetLastError();
    // While this process held a write end too, the pipe would never end and the reader thread
    // would block for good.
    CloseHandle(writeEnd);
    if (!ok) {
        CloseHandle(readEnd);
        throw SystemError(doing, error);
    }
    CloseHandle(started.hThread);
    return std::make_unique<ChildHost>(started.hProcess, readEnd);
}

ChildHost::ChildHost(void* process, void* output) : process_(process), output_(output) {
    reader_ = std::thread([this] { ReadOutput(); });
}

ChildHost::~ChildHost() {
    // The timer thread uses process_, so it goes first. Killing the child lets the wait return and
    // closes its end of the pipe, which lets the reader finish; only then are the handles closed.
    StopTimer();
    KillNow();
    WaitForSingleObject(process_, INFINITE);
    if (reader_.joinable()) reader_.join();
    CloseHandle(output_);
    CloseHandle(process_);
}

void ChildHost::ReadOutput() {
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(output_, chunk, sizeof chunk, &got, nullptr) && got > 0) captured_.append(chunk, got);
}

void ChildHost::KillNow() {
    // A child that ended by itself is left alone, so killed_ stays false for it.
    if (WaitForSingleObject(process_, 0) != WAIT_TIMEOUT) return;
    if (TerminateProcess(process_, kKilledExitCode)) killed_ = true;
}

void ChildHost::StopTimer() {
    if (!timer_.joinable()) return;
    {
        // Setting the flag under the mutex keeps the timer from testing it, missing the
        // notification and sleeping on until its due time.
        const std::lock_guard<std::mutex> lock(mutex_);
        timerCancelled_ = true;
    }
    wake_.notify_all();
    timer_.join();
    timerCancelled_ = false;
}

void ChildHost::KillAfter(std::int64_t delayMs) {
    StopTimer();
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    timer_ = std::thread([this, due] {
        std::unique_lock<std::mutex> lock(mutex_);
        // wait_until returns the flag's value, so false means the due time came without a cancel.
        if (!wake_.wait_until(lock, due, [this] { return timerCancelled_; })) KillNow();
    });
}

bool ChildHost::WaitForEnd(std::optional<std::int64_t> withinMs) {
    const DWORD limit = withinMs ? static_cast<DWORD>(*withinMs) : INFINITE;
    const bool ended = WaitForSingleObject(process_, limit) == WAIT_OBJECT_0;
    // A kill timer still pending has nothing left to do.
    if (ended) StopTimer();
    return ended;
}

unsigned long ChildHost::ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

std::string ChildHost::TakeOutput() {
    // The join blocks until the pipe ends, so on a running child this waits for its output to
    // close.
    if (reader_.joinable()) reader_.join();
    return std::move(captured_);
}

std::vector<std::string> ChildHost::TakeOutputLines() {
    const std::string output = TakeOutput();
    std::vector<std::string> lines;
    for (const Line& line : SplitLines(output)) lines.emplace_back(line.text);
    return lines;
}

}  // namespace mzb::refhost
