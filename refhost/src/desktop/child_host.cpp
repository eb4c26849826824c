#include "refhost/src/desktop/child_host.h"

#include <windows.h>

#include "refhost/files/lines.h"
#include "refhost/src/desktop/command_line.h"
#include "refhost/src/language/host_errors.h"

namespace mzb::refhost {

namespace {

constexpr UINT kKilledExitCode = 0xDEAD;

// A job that ends its processes when its last handle is closed; none when
// the system gives none.
HANDLE KillingJob() {
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (job == nullptr) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

}  // namespace

std::unique_ptr<ChildHost> ChildHost::Start(const std::vector<std::string>& arguments, files::Encoding encoding) {
    return Launch(arguments, encoding, false);
}

std::unique_ptr<ChildHost> ChildHost::StartWithItsProcesses(const std::vector<std::string>& arguments,
                                                            files::Encoding encoding) {
    return Launch(arguments, encoding, true);
}

std::unique_ptr<ChildHost> ChildHost::Launch(const std::vector<std::string>& arguments, files::Encoding encoding,
                                             bool ownJob) {
    const std::string doing = "start a host on " + arguments.back();
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) throw SystemError(doing, GetLastError());
    // Only the child's end is passed on.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION started{};
    // Wide, so that a program anywhere starts, whatever the code page has.
    const std::wstring commandLine = files::Wide(CommandLine(arguments), encoding);
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    const BOOL ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, ownJob ? CREATE_SUSPENDED : 0, nullptr,
                                   nullptr, &startup, &started);
    const DWORD error = ok ? 0 : GetLastError();
    CloseHandle(writeEnd);
    if (!ok) {
        CloseHandle(readEnd);
        throw SystemError(doing, error);
    }
    HANDLE job = ownJob ? KillingJob() : nullptr;
    if (job != nullptr && !AssignProcessToJobObject(job, started.hProcess)) {
        CloseHandle(job);
        job = nullptr;
    }
    if (ownJob) ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    return std::make_unique<ChildHost>(started.hProcess, readEnd, job);
}

ChildHost::ChildHost(void* process, void* output, void* job) : process_(process), output_(output), job_(job) {
    reader_ = std::thread([this] { ReadOutput(); });
}

ChildHost::~ChildHost() {
    timer_.Stop();
    KillNow();
    WaitForSingleObject(process_, INFINITE);
    if (reader_.joinable()) reader_.join();
    CloseHandle(output_);
    CloseHandle(process_);
    if (job_ != nullptr) CloseHandle(job_);
}

void ChildHost::ReadOutput() {
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(output_, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        {
            const std::lock_guard<std::mutex> lock(outputMutex_);
            captured_.append(chunk, got);
        }
        outputArrived_.notify_all();
    }
    {
        const std::lock_guard<std::mutex> lock(outputMutex_);
        outputClosed_ = true;
    }
    outputArrived_.notify_all();
}

ChildHost::Awaited ChildHost::WaitForOutput(std::string_view text, std::int64_t withinMs) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(withinMs);
    std::unique_lock<std::mutex> lock(outputMutex_);
    std::size_t searched = 0;  // the text does not start before this
    const bool done = outputArrived_.wait_until(lock, due, [&] {
        if (captured_.find(text, searched) != std::string::npos) return true;
        searched = captured_.size() < text.size() ? 0 : captured_.size() - text.size() + 1;
        return outputClosed_;
    });
    if (captured_.find(text, searched) != std::string::npos) return Awaited::Printed;
    return done ? Awaited::Ended : Awaited::TimedOut;
}

void ChildHost::KillNow() {
    const bool running = WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
    // The processes it started go too, also when it has ended already.
    if (job_ != nullptr) TerminateJobObject(job_, kKilledExitCode);
    else if (running) TerminateProcess(process_, kKilledExitCode);
    if (running) killed_ = true;
}

void ChildHost::KillAfter(std::int64_t delayMs) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    timer_.Run([this, due] {
        if (!timer_.StopRequestedBefore(due)) KillNow();
    });
}

bool ChildHost::WaitForEnd(std::optional<std::int64_t> withinMs) {
    const DWORD limit = withinMs ? static_cast<DWORD>(*withinMs) : INFINITE;
    const bool ended = WaitForSingleObject(process_, limit) == WAIT_OBJECT_0;
    // A kill timer still pending has nothing left to do.
    if (ended) timer_.Stop();
    return ended;
}

unsigned long ChildHost::ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

std::string ChildHost::TakeOutput() {
    if (reader_.joinable()) reader_.join();
    const std::lock_guard<std::mutex> lock(outputMutex_);
    return std::move(captured_);
}

std::vector<std::string> ChildHost::TakeOutputLines() {
    const std::string output = TakeOutput();
    std::vector<std::string> lines;
    for (const Line& line : SplitLines(output)) lines.emplace_back(line.text);
    return lines;
}

}  // namespace mzb::refhost
