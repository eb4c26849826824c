/*
 * Reads the commands for the clock, for files and for echo into actions on the matching parts of
 * the host. Dates and times are checked for form and range while the line is read, so a clock
 * action starts from a finished reading. Commands that need a path alone share OnPath and differ
 * only in the FilesPart method they name.
 */
#include <cstdio>

#include "refhost/src/language/commands.h"

namespace mzb::refhost {

namespace {

ClockReading ParseClockReading(Args& args) {
    const std::string date = args.Word("date YYYY-MM-DD");
    const std::string time = args.Word("time HH:MM:SS[.mmm]");
    ClockReading reading;
    // Catches a character after the last field: "2024-03-05" fills three fields and passes, while
    // "2024-03-05x" fills four and is refused.
    char extra = 0;
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &reading.year, &reading.month, &reading.day, &extra) != 3 ||
        reading.year < 1601 || reading.year > 30827 || reading.month < 1 || reading.month > 12 || reading.day < 1 ||
        reading.day > 31) {
        args.Fail("bad date \"" + date + "\"");
    }
    // The count tells the forms apart: 3 without a fraction, 4 with one, 5 when something follows
    // the fraction. The fraction is read as a whole number of milliseconds, so "10:20:30.5" means
    // 5 ms and not 500.
    int fields = std::sscanf(time.c_str(), "%2d:%2d:%2d.%3d%c", &reading.hour, &reading.minute, &reading.second,
                             &reading.millisecond, &extra);
    // With three fields sscanf has not written the milliseconds.
    if (fields == 3) reading.millisecond = 0;
    // The tests against zero are needed because %2d and %3d also accept a sign: "-5" fits into two
    // characters and is read as minus five.
    if ((fields != 3 && fields != 4) || reading.hour > 23 || reading.minute > 59 || reading.second > 59 ||
        reading.hour < 0 || reading.minute < 0 || reading.second < 0 || reading.millisecond < 0) {
        args.Fail("bad time \"" + time + "\"");
    }
    return reading;
}

// A file command that takes one path and nothing else.
Action OnPath(Args& args, void (FilesPart::*command)(std::string_view)) {
    const std::string path = args.Word("path");
    // The action keeps its own copy of the path and the pointer to the method, and applies that
    // pointer to the files part of the host it is run with.
    return args.Done([path, command](HostParts& host) { (host.files.*command)(path); });
}

}  // namespace

const std::vector<Command>& FileCommands() {
    static const std::vector<Command> kCommands = {
        {"clock",
         [](Args& args) -> Action {
             enum class What { Set, Advance, Real };
             switch (args.Choice<What>({{"set", What::Set}, {"advance", What::Advance}, {"real", What::Real}})) {
             case What::Set: {
                 const ClockReading reading = ParseClockReading(args);
                 return args.Done([reading](HostParts& host) { host.clock.Set(reading); });
             }
             case What::Advance: {
                 const std::int64_t milliseconds = args.DurationSum();
                 return [milliseconds](HostParts& host) { host.clock.Advance(milliseconds); };
             }
             // Needs no more arguments, so it leaves the switch for the return after it.
             case What::Real: break;
             }
             return args.Done([](HostParts& host) { host.clock.UseRealClock(); });
         }},
        {"write",
         [](Args& args) -> Action {
             const std::string path = args.Word("path");
             const std::string bytes = args.Word("text");
             return args.Done([path, bytes](HostParts& host) { host.files.Write(path, bytes); });
         }},
        {"dump", [](Args& args) { return OnPath(args, &FilesPart::Dump); }},
        {"delete", [](Args& args) { return OnPath(args, &FilesPart::Delete); }},
        {"mkdir", [](Args& args) { return OnPath(args, &FilesPart::MakeFolder); }},
        {"rmdir", [](Args& args) { return OnPath(args, &FilesPart::RemoveFolder); }},
        {"list",
         [](Args& args) -> Action {
             const std::string path = args.Word("path");
             // Stays Auto when neither keyword is given. The second keyword is tried only if the
             // first is absent, so at most one of them is taken.
             ListMasking masking = ListMasking::Auto;
             if (args.TakeKeyword("masked")) masking = ListMasking::Masked;
             else if (args.TakeKeyword("unmasked")) masking = ListMasking::Unmasked;
             return args.Done([path, masking](HostParts& host) { host.files.List(path, masking); });
         }},
        {"readonly",
         [](Args& args) -> Action {
             const std::string path = args.Word("path");
             const bool readOnly = args.Choice<bool>({{"on", true}, {"off", false}});
             return args.Done([path, readOnly](HostParts& host) { host.files.SetReadOnly(path, readOnly); });
         }},
        {"echo",
         [](Args& args) -> Action {
             std::string text;
             while (!args.AtEnd()) {
                 // Words are joined by one space whatever stood between them in the line. The test
                 // looks at the text so far, so an empty first word adds no space; echo without
                 // words gives an empty text.
                 if (!text.empty()) text += ' ';
                 text += args.Word("text");
             }
             // The style belongs to the host, so it is applied when the action runs and not while
             // the line is read.
             return [text](HostParts& host) { host.report.Info(host.style.Plain(text)); };
         }},
    };
    return kCommands;
}

}  // namespace mzb::refhost
