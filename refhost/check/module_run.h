#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/component_facts.h"
#include "refhost/check/progress.h"
#include "refhost/src/program/scenario_session.h"
#include "refhost/src/reporting/report.h"
#include "refhost/src/simulation/module_caller.h"
#include "refhost/src/simulation/pin_query.h"

// The module in the check: loaded, placed and called through the reference
// host's own parts (the guarded calls, the contract checks, the host
// memory), with what they report kept for the check to judge instead of
// printed.
namespace mzb::check {

using refhost::Notice;
using refhost::NoticeKind;
using refhost::StepRow;

// What the host's parts reported during one call or command.
struct Seen {
    std::vector<Notice> notices;
    std::vector<StepRow> rows;
    unsigned long loadError = 0;  // the system's error code when the module could not be loaded

    // The module's own errors, their message bytes as raised.
    std::vector<std::string> Errors() const;
    // Breaches of the contract, exceptions and what the host could not do.
    std::vector<std::string> Problems() const;
    // The last row; an empty one when there was none.
    StepRow Row() const;
    void Append(const Seen& more);
};

class ModuleRun {
public:
    // Calls run under this x87 control word until changed; what the run is
    // about to do is told to `progress`.
    explicit ModuleRun(std::uint16_t controlWord, Progress progress = {});
    ~ModuleRun();
    ModuleRun(const ModuleRun&) = delete;
    ModuleRun& operator=(const ModuleRun&) = delete;

    // A full path. A module that cannot be loaded gives its load error.
    Seen Load(const std::string& path);
    bool Loaded();
    const Progress& progress() const { return progress_; }

    void SetControlWord(std::uint16_t word);
    void SetStackOffset(int offset);
    // The module's clock stands at the time (local time, to the second).
    void SetClock(const SYSTEMTIME& time);

    void Place(const std::string& id, int number);
    void SetText(const std::string& id, const facts::Pin& pin, const std::string& text);
    void SetNumber(const std::string& id, const facts::Pin& pin, long double value);
    Seen SimStart(const std::string& id);
    Seen Step(const std::string& id);
    Seen SimStop();

    refhost::PinCounts PinCounts();
    refhost::PinAnswer Pin(refhost::PinKind kind, int channel);

private:
    class Recorder;

    Progress progress_;
    std::unique_ptr<Recorder> recorder_;
    refhost::TextStyle style_;
    refhost::ScenarioSession session_;
    refhost::HostParts parts_;
};

}  // namespace mzb::check
