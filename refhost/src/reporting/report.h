#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/component_facts.h"
#include "refhost/src/reporting/text_style.h"

namespace mzb::refhost {

// The outputs of one instance after a call, as raw texts and formatted numbers.
struct StepRow {
    std::string step;  // the step number since SimStart, or "start"
    std::string instance;
    std::string lineCount;  // the number outputs
    std::string ready;
    std::array<std::optional<std::string>, facts::kTextOutputCount> texts;  // nothing for a null slot
    // When the call began and ended, in microseconds of the machine's
    // monotonic clock, which all processes share.
    std::int64_t began = 0;
    std::int64_t ended = 0;
    bool change = false;  // the call asked for a change of a line file (change_calls.h)
};

enum class NoticeKind {
    Error,      // the module's own error, raised as its structured exception
    Exception,  // any other exception that ended a call
    Contract,   // a breach of the calling contract or of the host's memory
    Host,       // something the host itself could not do
    Scenario,   // a scenario error, which ends the scenario
};

// Where the host's output goes: a readable table or CSV records. Texts passed
// as `raw` are module or file bytes and are shown through the text style;
// every other text is already readable ASCII, except the text of an Error
// notice, which is the module's raw message.
class Report {
public:
    virtual ~Report() = default;

    virtual void Command(std::string_view raw) = 0;
    virtual void Info(std::string_view text) = 0;
    // Starts a run of rows; the table prints its header, sized for the ids.
    virtual void BeginRows(std::size_t idWidth) = 0;
    virtual void Row(const StepRow& row) = 0;
    // `step` and `instance` tell whom the notice concerns (may be empty).
    virtual void Notice(NoticeKind kind, std::string_view step, std::string_view instance, std::string_view text) = 0;
};

// Writes to `out`, which the caller owns and keeps open.
std::unique_ptr<Report> MakeTableReport(std::FILE* out, const TextStyle& style);
// With `callTimes`, a row's text holds when its call began and ended, and
// then kChangeMark for a call that asked for a change.
std::unique_ptr<Report> MakeCsvReport(std::FILE* out, const TextStyle& style, bool callTimes);

constexpr std::string_view kChangeMark = "change";

// The fields of one record as the CSV report writes it, unquoted.
std::vector<std::string> CsvFields(std::string_view record);

}  // namespace mzb::refhost
