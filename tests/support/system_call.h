#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/system.h"

namespace mzb::testing {

// One call of the system seam: its member, and its name for messages.
template <auto Member>
struct SystemCallEntry {
    std::string_view name;
};

// Every call of the seam, once. The test doubles follow from it: the names,
// which calls report a failure (those that give a Status or a StatusOr), and
// the recording and failing of every call, which the forwarding double
// passes through one place. A call of the seam that is not here does not
// compile in the forwarding double.
inline constexpr std::tuple kSystemCalls{
    SystemCallEntry<&platform::System::ExecutablePath>{"ExecutablePath"},
    SystemCallEntry<&platform::System::AttributesOf>{"AttributesOf"},
    SystemCallEntry<&platform::System::CanonicalPath>{"CanonicalPath"},
    SystemCallEntry<&platform::System::HoldNameOf>{"HoldNameOf"},
    SystemCallEntry<&platform::System::PathBeside>{"PathBeside"},
    SystemCallEntry<&platform::System::ReadWholeFile>{"ReadWholeFile"},
    SystemCallEntry<&platform::System::CreateNew>{"CreateNew"},
    SystemCallEntry<&platform::System::OpenExisting>{"OpenExisting"},
    SystemCallEntry<&platform::System::CheckTakeOver>{"CheckTakeOver"},
    SystemCallEntry<&platform::System::CheckReachedDirectly>{"CheckReachedDirectly"},
    SystemCallEntry<&platform::System::RemoveOnClose>{"RemoveOnClose"},
    SystemCallEntry<&platform::System::Write>{"Write"},
    SystemCallEntry<&platform::System::Flush>{"Flush"},
    SystemCallEntry<&platform::System::KeepAttributes>{"KeepAttributes"},
    SystemCallEntry<&platform::System::MoveOver>{"MoveOver"},
    SystemCallEntry<&platform::System::FlushMove>{"FlushMove"},
    SystemCallEntry<&platform::System::Close>{"Close"},
    SystemCallEntry<&platform::System::WaitForTurn>{"WaitForTurn"},
    SystemCallEntry<&platform::System::EndTurn>{"EndTurn"},
    SystemCallEntry<&platform::System::CloseAndRemove>{"CloseAndRemove"},
    SystemCallEntry<&platform::System::OpenInPlace>{"OpenInPlace"},
    SystemCallEntry<&platform::System::ReadAll>{"ReadAll"},
    SystemCallEntry<&platform::System::WriteAt>{"WriteAt"},
    SystemCallEntry<&platform::System::CutAt>{"CutAt"},
    SystemCallEntry<&platform::System::MarkChanged>{"MarkChanged"},
    SystemCallEntry<&platform::System::FullPath>{"FullPath"},
    SystemCallEntry<&platform::System::ErrorText>{"ErrorText"},
    SystemCallEntry<&platform::System::MonotonicMilliseconds>{"MonotonicMilliseconds"},
    SystemCallEntry<&platform::System::Sleep>{"Sleep"},
};

using SystemCallTable = std::remove_const_t<decltype(kSystemCalls)>;
constexpr std::size_t kSystemCallCount = std::tuple_size_v<SystemCallTable>;

namespace system_call {

template <typename Result>
struct IsStatusOr : std::false_type {};
template <typename T>
struct IsStatusOr<platform::StatusOr<T>> : std::true_type {};

template <typename Result, typename... Parameters>
constexpr bool ReportsFailure(Result (platform::System::*)(Parameters...)) {
    return std::is_same_v<Result, platform::Status> || IsStatusOr<Result>::value;
}

template <auto Member, std::size_t Index = 0>
constexpr std::size_t IndexOf() {
    if constexpr (Index == kSystemCallCount) {
        static_assert(Index != kSystemCallCount, "a call of the seam that kSystemCalls lacks");
        return Index;
    } else if constexpr (std::is_same_v<std::tuple_element_t<Index, SystemCallTable>, SystemCallEntry<Member>>) {
        return Index;
    } else {
        return IndexOf<Member, Index + 1>();
    }
}

template <auto... Members>
constexpr std::array<bool, sizeof...(Members)> FailureReporters(const SystemCallEntry<Members>&...) {
    return {ReportsFailure(Members)...};
}

inline constexpr std::array<std::string_view, kSystemCallCount> kNames = std::apply(
    [](const auto&... entry) { return std::array<std::string_view, kSystemCallCount>{entry.name...}; }, kSystemCalls);
inline constexpr std::array<bool, kSystemCallCount> kReportsFailure =
    std::apply([](const auto&... entry) { return FailureReporters(entry...); }, kSystemCalls);

}  // namespace system_call

// A call of the seam, as the doubles note, count and fail it: Call<&System::Flush>.
class SystemCall {
public:
    template <auto Member>
    static constexpr SystemCall Of() {
        return SystemCall(system_call::IndexOf<Member>());
    }

    constexpr std::size_t Index() const { return index_; }
    constexpr std::string_view Name() const { return system_call::kNames[index_]; }
    // Whether the call gives a Status or a StatusOr, and so can be made to fail.
    constexpr bool ReportsFailure() const { return system_call::kReportsFailure[index_]; }

    friend constexpr bool operator==(SystemCall a, SystemCall b) { return a.index_ == b.index_; }
    friend constexpr bool operator!=(SystemCall a, SystemCall b) { return a.index_ != b.index_; }
    friend constexpr bool operator<(SystemCall a, SystemCall b) { return a.index_ < b.index_; }
    friend std::ostream& operator<<(std::ostream& out, SystemCall call) { return out << call.Name(); }

private:
    explicit constexpr SystemCall(std::size_t index) : index_(index) {}

    std::size_t index_;
};

template <auto Member>
inline constexpr SystemCall Call = SystemCall::Of<Member>();

}  // namespace mzb::testing
