#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why an add among several writers at one file failed, judged from when the
// writers' adds ran. An add waits its turn behind the writers that asked
// before it, one operation of each, all within the step's bound; on a busy
// machine those can take longer than the bound together, and the add fails
// as it must. That is no fault of the waiting; being passed again and again,
// or failing while nobody held the file, is. The check judges its writers'
// adds so, and the host every change of the hosts it joined (change_calls.h).
namespace mzb::refhost {

struct AddCall {
    std::string writer;
    std::string entry;       // which add it was, in the caller's words
    std::int64_t began = 0;  // microseconds of the machine's monotonic clock
    std::int64_t ended = 0;
    bool failed = false;
};

enum class FailedAddCause {
    Passed,           // another writer made several adds that began after it and ended before it gave up
    WaitedForNobody,  // the other writers' adds went on for less than half of its wait
    BusyMachine,      // it waited behind the other writers' adds all the time
};

struct FailedAdd {
    AddCall call;
    FailedAddCause cause = FailedAddCause::BusyMachine;
    std::string passedBy;           // when passed: the writer that passed it most often
    int passes = 0;                 // how often
    std::int64_t longestAhead = 0;  // the longest add of another writer during its wait, microseconds
    std::int64_t covered = 0;       // how much of its wait the other writers' adds covered, microseconds
};

// Adds of one other writer that may begin after a waiting add and end before
// it gives up: one that asked first after all, because the waiting writer
// was held up before it asked, and one more in the same race.
constexpr int kPassesInARace = 2;

// The failed adds among `calls` (every add of every writer), in the order
// they began, each with its cause.
std::vector<FailedAdd> JudgeFailedAdds(const std::vector<AddCall>& calls);

}  // namespace mzb::refhost
