/*
 * Reads the commands for held files, waiting and other hosts. Each table entry takes its words
 * from Args in the order they stand in the line and returns an action, which holds copies of what
 * was read and reaches the host's parts only when it runs. A badly formed argument thus fails
 * before there is an action, while an id that no host has is noticed only by the action itself.
 */
#include "refhost/src/language/commands.h"

namespace mzb::refhost {

namespace {

// Reads access, sharing and the optional keyword in that order: "rw r mapped" opens for reading
// and writing, lets others read, and maps a view.
HoldMode ParseHoldMode(Args& args) {
    HoldMode mode;
    const std::string access = args.Word("access (r, w or rw)");
    // "rw" meets both tests. Any other word but "r" and "w" meets neither, which is how a bad
    // access is noticed below.
    if (access == "r" || access == "rw") mode.read = true;
    if (access == "w" || access == "rw") mode.write = true;
    if (!mode.read && !mode.write) args.Fail("bad access \"" + access + "\" (r, w or rw)");
    const std::string share = args.Word("sharing (none or letters of rwd)");
    // Letters may come in any order, and a repeated one changes nothing. An empty word shares
    // nothing, just as "none" does.
    if (share != "none") {
        for (char c : share) {
            if (c == 'r') mode.shareRead = true;
            else if (c == 'w') mode.shareWrite = true;
            else if (c == 'd') mode.shareDelete = true;
            else args.Fail("bad sharing \"" + share + "\" (none or letters of rwd)");
        }
    }
    mode.mapped = args.TakeKeyword("mapped");
    if (mode.mapped && !mode.read) args.Fail("a view is mapped for reading: the access must hold r");
    return mode;
}

// "[DURATION [every PERIOD]]"; a period leaves the file closed for a while.
HoldTiming ParseHoldTiming(Args& args) {
    HoldTiming timing;
    // With nothing more in the line the timing keeps the values HoldTiming starts with.
    if (args.AtEnd()) return timing;
    timing.durationMs = args.PositiveDuration();
    if (args.TakeKeyword("every")) {
        timing.periodMs = args.PositiveDuration();
        // Held for 500 ms every 2000 ms, a file is closed for 1500 ms of each period; equal values
        // would leave no gap and are refused.
        if (timing.periodMs <= timing.durationMs) args.Fail("the period must be longer than the duration");
    }
    return timing;
}

std::string HostId(Args& args) {
    const std::string id = args.Word("host id");
    // The empty test comes first, as the others read the first character. Only spawn checks an id
    // this way: kill, await and join merely look one up, so a malformed id ends there as an
    // unknown host.
    if (id.empty() || id[0] == '@' || id[0] == '-') args.Fail("a host id is a plain word");
    return id;
}

}  // namespace

const std::vector<Command>& DesktopCommands() {
    // Built on the first call and kept until the program ends, so the pointers FindCommand returns
    // into it stay valid.
    static const std::vector<Command> kCommands = {
        {"hold",
         [](Args& args) -> Action {
             const std::string path = args.Word("path");
             const HoldMode mode = ParseHoldMode(args);
             const HoldTiming timing = ParseHoldTiming(args);
             return args.Done([path, mode, timing](HostParts& host) { host.holds.Hold(path, mode, timing); });
         }},
        {"release",
         [](Args& args) -> Action {
             std::string path;
             // Both "release" and "release all" leave the path empty, which Release takes as every
             // held file.
             if (!args.AtEnd() && !args.TakeKeyword("all")) path = args.Word("path");
             return args.Done([path](HostParts& host) { host.holds.Release(path); });
         }},
        {"holds", [](Args& args) { return args.Done([](HostParts& host) { host.holds.ShowHolds(); }); }},
        {"sleep",
         [](Args& args) -> Action {
             const std::int64_t milliseconds = args.Duration();
             // Zero is allowed here, unlike in the commands that ask for a positive duration.
             if (milliseconds < 0) args.Fail("the duration must not be below zero");
             return args.Done([milliseconds](HostParts& host) { host.clock.Sleep(milliseconds); });
         }},
        {"spawn",
         [](Args& args) -> Action {
             const std::string id = HostId(args);
             const std::string scenario = args.Word("scenario");
             std::vector<std::string> options;
             while (!args.AtEnd()) options.push_back(args.Word("option"));
             // The loop above has read up to the end of the line, so no word can be left over.
             return [id, scenario, options](HostParts& host) { host.hosts.Spawn(id, scenario, options); };
         }},
        {"kill",
         [](Args& args) -> Action {
             const std::string id = args.Word("host id");
             KillTiming timing;
             if (args.TakeKeyword("after")) {
                 timing.when = KillTiming::When::After;
                 timing.milliseconds = args.PositiveDuration();
             } else if (args.TakeKeyword("at")) {
                 args.Expect("random");
                 args.Expect("within");
                 timing.when = KillTiming::When::AtRandom;
                 timing.milliseconds = args.PositiveDuration();
             }
             return args.Done([id, timing](HostParts& host) { host.hosts.Kill(id, timing); });
         }},
        {"await",
         [](Args& args) -> Action {
             const std::string id = args.Word("host id");
             const std::string text = args.Word("text");
             // The limit is required here, whereas join may go without one.
             args.Expect("within");
             const std::int64_t within = args.PositiveDuration();
             return args.Done([id, text, within](HostParts& host) { host.hosts.Await(id, text, within); });
         }},
        {"join",
         [](Args& args) -> Action {
             const std::string id = args.Word("host id");
             // Left empty, it makes Join wait for as long as the other host runs.
             std::optional<std::int64_t> within;
             if (args.TakeKeyword("within")) within = args.PositiveDuration();
             return args.Done([id, within](HostParts& host) { host.hosts.Join(id, within); });
         }},
    };
    return kCommands;
}

}  // namespace mzb::refhost
