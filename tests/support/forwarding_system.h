#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/system.h"
#include "support/system_call.h"

namespace mzb::testing {

// What a double sees of a call before it is passed on: the path or key it
// names (its last text; empty for none) and the handle it is made on (none
// for a call on no handle).
struct SeenCall {
    SystemCall call;
    const std::string& path;
    platform::FileHandle handle;
};

// Passes every call to another system, the system's own by default, through
// one place that a double overrides to see or fail every call. The other
// test doubles derive from it and change what they are about, so that they
// stack in any order: mapped over failing over recording over the system,
// or any other way round.
class ForwardingSystem : public platform::System {
public:
    explicit ForwardingSystem(System& inner = platform::OperatingSystem()) : inner_(inner) {}

    std::string ExecutablePath() override { return Pass<&System::ExecutablePath>(); }
    std::optional<platform::FileAttributes> AttributesOf(const std::string& path) override {
        return Pass<&System::AttributesOf>(path);
    }
    std::string CanonicalPath(const std::string& path) override { return Pass<&System::CanonicalPath>(path); }
    platform::StatusOr<platform::HoldName> HoldNameOf(const std::string& path) override {
        return Pass<&System::HoldNameOf>(path);
    }
    platform::StatusOr<std::string> PathBeside(const std::string& path, std::u16string_view name) override {
        return Pass<&System::PathBeside>(path, name);
    }
    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        return Pass<&System::ReadWholeFile>(path);
    }
    platform::StatusOr<platform::FileHandle> CreateNew(const std::string& path) override {
        return Pass<&System::CreateNew>(path);
    }
    platform::StatusOr<platform::FileHandle> OpenExisting(const std::string& path) override {
        return Pass<&System::OpenExisting>(path);
    }
    platform::Status CheckTakeOver(platform::FileHandle file, const std::string& path) override {
        return Pass<&System::CheckTakeOver>(file, path);
    }
    platform::Status CheckReachedDirectly(platform::FileHandle file, const std::string& path) override {
        return Pass<&System::CheckReachedDirectly>(file, path);
    }
    platform::Status RemoveOnClose(platform::FileHandle file, bool remove) override {
        return Pass<&System::RemoveOnClose>(file, remove);
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        return Pass<&System::Write>(file, bytes);
    }
    platform::Status Flush(platform::FileHandle file) override { return Pass<&System::Flush>(file); }
    platform::Status KeepAttributes(platform::FileHandle file, const platform::FileAttributes& of) override {
        return Pass<&System::KeepAttributes>(file, of);
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to) override {
        return Pass<&System::MoveOver>(file, from, to);
    }
    platform::Status FlushMove(platform::FileHandle file, const std::string& to) override {
        return Pass<&System::FlushMove>(file, to);
    }
    platform::Status Close(platform::FileHandle file) override { return Pass<&System::Close>(file); }
    platform::StatusOr<platform::FileHandle> WaitForTurn(const std::string& key, std::uint32_t milliseconds) override {
        return Pass<&System::WaitForTurn>(key, milliseconds);
    }
    void EndTurn(platform::FileHandle turn) override { Pass<&System::EndTurn>(turn); }
    platform::Status CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        return Pass<&System::CloseAndRemove>(file, path);
    }
    platform::StatusOr<platform::FileHandle> OpenInPlace(const std::string& path) override {
        return Pass<&System::OpenInPlace>(path);
    }
    platform::StatusOr<ByteBuffer> ReadAll(platform::FileHandle file) override { return Pass<&System::ReadAll>(file); }
    platform::Status WriteAt(platform::FileHandle file, std::uint64_t offset, std::string_view bytes) override {
        return Pass<&System::WriteAt>(file, offset, bytes);
    }
    platform::Status CutAt(platform::FileHandle file, std::uint64_t length) override {
        return Pass<&System::CutAt>(file, length);
    }
    platform::Status MarkChanged(platform::FileHandle file) override { return Pass<&System::MarkChanged>(file); }
    std::string FullPath(const std::string& path) override { return Pass<&System::FullPath>(path); }
    std::string ErrorText(platform::Status failure) override { return Pass<&System::ErrorText>(failure); }
    std::uint64_t MonotonicMilliseconds() override { return Pass<&System::MonotonicMilliseconds>(); }
    void Sleep(std::uint32_t milliseconds) override { Pass<&System::Sleep>(milliseconds); }

protected:
    // Every call passes here before it goes on. A failure given back is what
    // a call that reports failures gives instead of going on; for any other
    // call it is not looked at.
    virtual std::optional<platform::Status> Intercept(const SeenCall& /*seen*/) { return std::nullopt; }
    // The handle that a call which opens something has given.
    virtual void Opened(SystemCall /*call*/, platform::FileHandle /*handle*/) {}

    System& inner_;

private:
    template <auto Member, typename... Arguments>
    using ResultOf = std::invoke_result_t<decltype(Member), System&, Arguments...>;

    template <auto Member, typename... Arguments>
    ResultOf<Member, Arguments...> Pass(Arguments&&... arguments) {
        using Result = ResultOf<Member, Arguments...>;
        constexpr SystemCall call = Call<Member>;
        const std::optional<platform::Status> refused =
            Intercept({call, LastText(arguments...), HandleAmong(arguments...)});
        if constexpr (call.ReportsFailure()) {
            if (refused) return Result(*refused);
        }
        if constexpr (std::is_same_v<Result, platform::StatusOr<platform::FileHandle>>) {
            Result result = (inner_.*Member)(std::forward<Arguments>(arguments)...);
            if (!result.Failed()) Opened(call, result.Value());
            return result;
        } else {
            return (inner_.*Member)(std::forward<Arguments>(arguments)...);
        }
    }

    static const std::string& LastText() {
        static const std::string none;
        return none;
    }
    template <typename First, typename... Rest>
    static const std::string& LastText(const First& first, const Rest&... rest) {
        const std::string& later = LastText(rest...);
        if constexpr (std::is_same_v<First, std::string>) {
            return &later == &LastText() ? first : later;
        } else {
            return later;
        }
    }

    template <typename... Arguments>
    static platform::FileHandle HandleAmong(const Arguments&... arguments) {
        platform::FileHandle handle;
        ((handle = Handle(arguments, handle)), ...);
        return handle;
    }
    static platform::FileHandle Handle(platform::FileHandle argument, platform::FileHandle) { return argument; }
    template <typename Other>
    static platform::FileHandle Handle(const Other&, platform::FileHandle found) {
        return found;
    }
};

}  // namespace mzb::testing
