#include "refhost/src/language/scenario.h"
#include "refhost/src/language/scenario_words.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mzb::refhost {
namespace {

// Every part of the host in one, recording every call as one readable line:
// the announcements and echoes through its report, the rest through the parts.
class RecordingHost : public Report,
                      public ModulePart,
                      public ThreadPart,
                      public SimulationPart,
                      public InstancesPart,
                      public ClockPart,
                      public FilesPart,
                      public HoldsPart,
                      public OtherHostsPart {
public:
    std::vector<std::string> calls;

    // The same object fills each place, so whatever part a command reaches, its call lands in the
    // one list. The parts refer to this host, which must outlive them.
    HostParts Parts() { return HostParts{*this, style_, *this, *this, *this, *this, *this, *this, *this, *this}; }

    void Command(std::string_view text) override { Add("> " + std::string(text)); }
    void Info(std::string_view text) override { Add("say " + std::string(text)); }
    // Result rows are not recorded, so the expected lists hold nothing for them.
    void BeginRows(std::size_t) override {}
    void Row(const StepRow&) override {}
    void Notice(NoticeKind kind, std::string_view, std::string_view, std::string_view text) override {
        // Indexed by the value of the kind, so the texts must stay in the order of NoticeKind.
        static const char* const kKinds[] = {"error", "exception", "contract", "host", "scenario"};
        Add(std::string(kKinds[static_cast<int>(kind)]) + " notice " + std::string(text));
    }

    void Load(std::string_view path) override { Add("load [" + std::string(path) + "]"); }
    void Unload() override { Add("unload"); }
    void Reload() override { Add("reload"); }
    void Pins() override { Add("pins"); }
    void QueryPin(PinKind kind, int channel, bool dump) override {
        Add(std::string(kind == PinKind::Input ? "input " : "output ") + std::to_string(channel) +
            (dump ? " dump" : ""));
    }
    void Declare(std::string_view id, const std::optional<RawExtended>& number) override {
        Add("instance " + std::string(id) + (number ? " " + FormatExtended(*number) : ""));
    }
    void Use(std::string_view id) override { Add("use " + std::string(id)); }
    void SetInputs(std::string_view id, const std::vector<InputAssignment>& inputs) override {
        std::string line = "in [" + std::string(id) + "]";
        for (const InputAssignment& input : inputs) {
            line += " " + std::to_string(input.pin) + "=" +
                    (input.isText ? "'" + input.text + "'" : FormatExtended(input.number));
        }
        Add(line);
    }
    void SetEntry(std::string_view id, ArrayKind array, int index, const RawExtended& value) override {
        Add("set [" + std::string(id) + "] " + Array(array) + " " + std::to_string(index) + " " +
            FormatExtended(value));
    }
    void SetSlot(std::string_view id, int index, bool null) override {
        Add("slot [" + std::string(id) + "] " + std::to_string(index) + (null ? " null" : " buffer"));
    }
    void ShowEntries(std::string_view id, ArrayKind array, const std::vector<int>& indexes) override {
        std::string line = "show [" + std::string(id) + "] " + Array(array);
        for (int index : indexes) line += " " + std::to_string(index);
        Add(line);
    }
    void SimStart(const std::vector<std::string>& ids) override { Add("simstart" + Ids(ids)); }
    void Step(int count, bool brief, const std::vector<std::string>& ids) override {
        Add("step " + std::to_string(count) + (brief ? " brief" : "") + Ids(ids));
    }
    void SimStop(bool garbage) override { Add(garbage ? "simstop garbage" : "simstop"); }
    void SetControlWord(std::uint16_t word) override { Add("fpu " + std::to_string(word)); }
    void SetStackOffset(int offset) override { Add("stack " + std::to_string(offset)); }
    void CheckNewThread() override { Add("thread"); }
    void Set(const ClockReading& r) override {
        char text[64];
        std::snprintf(text, sizeof text, "clock %d-%d-%d %d:%d:%d.%d", r.year, r.month, r.day, r.hour, r.minute,
                      r.second, r.millisecond);
        Add(text);
    }
    void Advance(std::int64_t milliseconds) override { Add("advance " + std::to_string(milliseconds)); }
    void UseRealClock() override { Add("clock real"); }
    void Write(std::string_view path, std::string_view bytes) override {
        Add("write [" + std::string(path) + "] [" + std::string(bytes) + "]");
    }
    void Dump(std::string_view path) override { Add("dump [" + std::string(path) + "]"); }
    void Delete(std::string_view path) override { Add("delete [" + std::string(path) + "]"); }
    void MakeFolder(std::string_view path) override { Add("mkdir [" + std::string(path) + "]"); }
    void RemoveFolder(std::string_view path) override { Add("rmdir [" + std::string(path) + "]"); }
    void List(std::string_view path, ListMasking masking) override {
        Add("list [" + std::string(path) + "] " + std::to_string(static_cast<int>(masking)));
    }
    void Hold(std::string_view path, const HoldMode& m, const HoldTiming& t) override {
        std::string line = "hold [" + std::string(path) + "] " + (m.read ? "r" : "") + (m.write ? "w" : "") + "/" +
                           (m.shareRead ? "r" : "") + (m.shareWrite ? "w" : "") + (m.shareDelete ? "d" : "");
        if (t.durationMs != 0) line += " for " + std::to_string(t.durationMs);
        if (t.periodMs != 0) line += " every " + std::to_string(t.periodMs);
        Add(line);
    }
    void Release(std::string_view path) override { Add("release [" + std::string(path) + "]"); }
    void ShowHolds() override { Add("holds"); }
    void Sleep(std::int64_t milliseconds) override { Add("sleep " + std::to_string(milliseconds)); }
    void Spawn(std::string_view id, std::string_view scenario, const std::vector<std::string>& options) override {
        std::string line = "spawn " + std::string(id) + " [" + std::string(scenario) + "]";
        for (const std::string& option : options) line += " [" + option + "]";
        Add(line);
    }
    void Kill(std::string_view id, const KillTiming& timing) override {
        static const char* const kWhen[] = {"now", "after", "at random within"};
        Add("kill " + std::string(id) + " " + kWhen[static_cast<int>(timing.when)] +
            (timing.when == KillTiming::When::Now ? "" : " " + std::to_string(timing.milliseconds)));
    }
    void Await(std::string_view id, std::string_view text, std::int64_t withinMs) override {
        Add("await " + std::string(id) + " '" + std::string(text) + "' within " + std::to_string(withinMs));
    }
    void Join(std::string_view id, std::optional<std::int64_t> withinMs) override {
        Add("join " + std::string(id) + (withinMs ? " within " + std::to_string(*withinMs) : ""));
    }
    void SetReadOnly(std::string_view path, bool on) override {
        Add("readonly [" + std::string(path) + "] " + (on ? "on" : "off"));
    }

private:
    void Add(std::string line) { calls.push_back(std::move(line)); }
    static std::string Array(ArrayKind array) {
        return array == ArrayKind::Inputs ? "in" : array == ArrayKind::Outputs ? "out" : "user";
    }
    static std::string Ids(const std::vector<std::string>& ids) {
        std::string text;
        for (const std::string& id : ids) text += " @" + id;
        return text;
    }

    // The folder that the host's texts show as {HOST}; the system error test below depends on it.
    TextStyle style_{"C:\\Sim\\", false};
};

// Runs a scenario's lines against the host.
void RunOn(const std::string& source, RecordingHost& host) {
    // The whole source is parsed before the first command runs, so a scenario with a syntax error
    // makes no call at all.
    HostParts parts = host.Parts();
    RunScript(ParseScenario(source), parts);
}

// The calls of a one-line scenario, without the announcement.
std::vector<std::string> CallsOf(const std::string& line) {
    RecordingHost host;
    RunOn(line, host);
    // Skips the first entry, the announcement. The line must hold a command, or there would be no
    // first entry to skip.
    return std::vector<std::string>(host.calls.begin() + 1, host.calls.end());
}

// The position of the equals sign is counted in the finished token: 3 in $E1=a=b c, right behind
// the name. The second one belongs to the quoted value and must not split it. A # outside quotes
// ends the line, so the comment adds no token.
TEST(SplitLine, JoinsQuotedPartsAndKeepsTheFirstEqualsOutsideQuotes) {
    const std::vector<Token> tokens = SplitLine("in  $E1=\"a=b c\" |CLK=5 # a comment", 1);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].text, "$E1=a=b c");
    EXPECT_TRUE(tokens[1].quoted);
    EXPECT_EQ(tokens[1].equals, 3u);
    EXPECT_EQ(tokens[2].text, "|CLK=5");
    EXPECT_FALSE(tokens[2].quoted);
}

// Outside quotes a backslash is an ordinary character, so paths can be written as they are.
// Inside, \x41 gives A, and an escaped quote or backslash gives the character itself. An escape
// that is not known, here \n, keeps its backslash, and # does not start a comment.
TEST(SplitLine, UnescapesOnlyInsideQuotes) {
    const std::vector<Token> tokens = SplitLine(R"(write Data\x41.txt "\x41\"\\\n#")", 1);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].text, "Data\\x41.txt");
    EXPECT_EQ(tokens[2].text, "A\"\\\\n#");
}

// A quote that is never closed and a \x with fewer than two digits are both errors.
TEST(SplitLine, RefusesBrokenQuotes) {
    EXPECT_THROW(SplitLine("echo \"open", 3), ScenarioError);
    EXPECT_THROW(SplitLine("echo \"\\x4\"", 3), ScenarioError);
}

struct CommandCase {
    const char* line;
    std::vector<std::string> calls;
};

class CommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, ParsesItsArguments) { EXPECT_EQ(CallsOf(GetParam().line), GetParam().calls); }

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTest,
    ::testing::Values(
        CommandCase{"load", {"load []"}}, CommandCase{"load probe.dll", {"load [probe.dll]"}},
        CommandCase{"pin output 255 dump", {"output 255 dump"}},
        CommandCase{"instance A 2147483648.0", {"instance A 2147483648"}},
        CommandCase{"in @B $E1=\"Hallo Welt\" |Add/Sub=-0.1 $PfadDatei= 7=2.5",
                    {"in [B] 0='Hallo Welt' 1=-0.1 7='' 7=2.5"}},
        CommandCase{"in $WtDtZtPos=5555 maxZeilen=nan", {"in [] 3='5555' 4=nan"}},
        CommandCase{"set @A user 100 -1", {"set [A] user 100 -1"}}, CommandCase{"slot 7 null", {"slot [] 7 null"}},
        CommandCase{"show out", {"show [] out"}}, CommandCase{"simstart @A @B", {"simstart @A @B"}},
        CommandCase{"step", {"step 1"}}, CommandCase{"step 12 brief @A", {"step 12 brief @A"}},
        CommandCase{"press |Add/Sub", {"in [] 1=0", "step 1", "in [] 1=5", "step 1"}},
        CommandCase{"press @B |Add/Sub -1", {"in [B] 1=-1", "step 1", "in [B] 1=5", "step 1"}},
        CommandCase{"press /RST 2.5", {"in [] 2=2.5", "step 1", "in [] 2=5", "step 1"}},
        CommandCase{"press |CLK inf", {"in [] 6=inf", "step 1", "in [] 6=5", "step 1"}},
        CommandCase{"simstop garbage", {"simstop garbage"}}, CommandCase{"fpu 0x1332", {"fpu 4914"}},
        CommandCase{"stack 12", {"stack 12"}},
        CommandCase{"clock set 2024-02-29 23:59:59.999", {"clock 2024-2-29 23:59:59.999"}},
        CommandCase{"clock set 2024-02-29 08:05:07", {"clock 2024-2-29 8:5:7.0"}},
        CommandCase{"clock advance 1d -1h 30s 5ms", {"advance 82830005"}},
        CommandCase{"write Data\\a.txt \"x\\x0D\\x0A\"", {"write [Data\\a.txt] [x\r\n]"}},
        CommandCase{"list Data masked", {"list [Data] 1"}},
        CommandCase{"hold Data\\a.txt rw rd", {"hold [Data\\a.txt] rw/rd"}},
        CommandCase{"hold a.txt r none", {"hold [a.txt] r/"}}, CommandCase{"release all", {"release []"}},
        CommandCase{"readonly a.txt on", {"readonly [a.txt] on"}},
        CommandCase{"hold Data\\a.txt r rw 40ms", {"hold [Data\\a.txt] r/rw for 40"}},
        CommandCase{"hold a.txt r none 40ms every 140ms", {"hold [a.txt] r/ for 40 every 140"}},
        CommandCase{"hold a.txt w d 2s every 1m", {"hold [a.txt] w/d for 2000 every 60000"}},
        CommandCase{"holds", {"holds"}}, CommandCase{"sleep 0ms", {"sleep 0"}}, CommandCase{"sleep 2s", {"sleep 2000"}},
        CommandCase{"spawn B \"Z:\\t e\\b.scn\"", {"spawn B [Z:\\t e\\b.scn]"}},
        CommandCase{"spawn B b.scn --out \"Z:\\o\" --csv", {"spawn B [b.scn] [--out] [Z:\\o] [--csv]"}},
        CommandCase{"kill B", {"kill B now"}}, CommandCase{"kill B after 1500ms", {"kill B after 1500"}},
        CommandCase{"kill B at random within 2s", {"kill B at random within 2000"}}, CommandCase{"join B", {"join B"}},
        CommandCase{"await B \"add 7\" within 2m", {"await B 'add 7' within 120000"}},
        CommandCase{"join B within 10s", {"join B within 10000"}}, CommandCase{"echo two  words", {"say two words"}}));

struct ErrorCase {
    const char* source;
    int line;
    const char* message;
};

class ScenarioErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The message is compared in full, so rewording an error means changing its case here. Without the
// FAIL, a source that parses would pass unnoticed.
TEST_P(ScenarioErrorTest, NamesTheLine) {
    try {
        ParseScenario(GetParam().source);
        FAIL() << "no error for " << GetParam().source;
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.line(), GetParam().line);
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ScenarioErrorTest,
    ::testing::Values(
        ErrorCase{"load\n\nfly away", 3, "unknown command \"fly\""},
        ErrorCase{"pin sideways 3", 1, "expected input or output, found \"sideways\""},
        ErrorCase{"pin input 256", 1, "bad channel \"256\" (0 to 255)"},
        ErrorCase{"in $E1", 1, "expected PIN=VALUE, found \"$E1\""},
        ErrorCase{"in |CLK=\"5\"", 1, "input |CLK takes a number"}, ErrorCase{"in |CLK=fast", 1, "bad value \"fast\""},
        ErrorCase{"in", 1, "missing PIN=VALUE"}, ErrorCase{"set user 101 0", 1, "bad index \"101\" (0 to 100)"},
        ErrorCase{"stack 6", 1, "the stack offset is 0, 4, 8 or 12"},
        ErrorCase{"press U/D", 1, "no push button on \"U/D\" (|Add/Sub, /RST, |CLK)"},
        ErrorCase{"press 1", 1, "no push button on \"1\" (|Add/Sub, /RST, |CLK)"}, ErrorCase{"press", 1, "missing pin"},
        ErrorCase{"press |CLK low", 1, "bad value \"low\""},
        ErrorCase{"press |CLK 0 5", 1, "unexpected \"5\""},
        ErrorCase{"clock set 2024-13-01 00:00:00", 1, "bad date \"2024-13-01\""},
        ErrorCase{"clock advance 5 parsecs", 1, "bad duration \"5\" (e.g. 90s, 2h, -1d, 250ms)"},
        ErrorCase{"hold a.txt x none", 1, "bad access \"x\" (r, w or rw)"},
        ErrorCase{"hold a.txt r none 0ms", 1, "the duration must be above zero"},
        ErrorCase{"hold a.txt r none 40", 1, "bad duration \"40\" (e.g. 90s, 2h, -1d, 250ms)"},
        ErrorCase{"hold a.txt r none 40ms every 40ms", 1, "the period must be longer than the duration"},
        ErrorCase{"hold a.txt r none 40ms each 140ms", 1, "unexpected \"each\""},
        ErrorCase{"hold a.txt r none 40ms every", 1, "missing duration"},
        ErrorCase{"sleep -1s", 1, "the duration must not be below zero"},
        ErrorCase{"sleep 1s 2s", 1, "unexpected \"2s\""}, ErrorCase{"spawn @B b.scn", 1, "a host id is a plain word"},
        ErrorCase{"spawn B", 1, "missing scenario"}, ErrorCase{"kill B at random 2s", 1, "expected \"within\""},
        ErrorCase{"kill B after -5s", 1, "the duration must be above zero"},
        ErrorCase{"kill B soon", 1, "unexpected \"soon\""}, ErrorCase{"join B within", 1, "missing duration"},
        ErrorCase{"await B done", 1, "expected \"within\""},
        ErrorCase{"unload now", 1, "unexpected \"now\""},
        ErrorCase{"step\nrepeat 2\n  step\n", 2, "repeat without end"},
        ErrorCase{"step\nend", 2, "end without repeat"}));

// The repeat line is announced once, before its block, and makes no call of its own. The step is
// announced on each pass, without its comment, and end is not announced.
TEST(RunScript, RepeatsABlockAndAnnouncesEveryCommand) {
    RecordingHost host;
    RunOn("repeat 2\n  step  # each time\nend\nsimstop\n", host);
    const std::vector<std::string> expected = {"> repeat 2", "> step",    "step 1", "> step",
                                               "step 1",     "> simstop", "simstop"};
    EXPECT_EQ(host.calls, expected);
}

TEST(RunScript, GivesACommandsErrorItsLine) {
    struct Refusing final : RecordingHost {
        void Step(int, bool, const std::vector<std::string>&) override { throw ScenarioError("no module loaded"); }
    } refusing;
    try {
        RunOn("echo a\n\nstep\n", refusing);
        FAIL();
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_STREQ(error.what(), "no module loaded");
    }
}

// A command the system refuses is shown as the host's notice, in the host's
// text style, and the scenario goes on with the next command.
TEST(RunScript, ShowsASystemErrorAndGoesOn) {
    // Only Write is replaced; the other commands are still recorded, which is how the step after
    // the failure shows.
    struct Refusing final : RecordingHost {
        void Write(std::string_view path, std::string_view) override {
            throw SystemError("write " + std::string(path), 5);
        }
    } refusing;
    RunOn("write C:\\Sim\\a.txt x\nstep\n", refusing);
    const std::vector<std::string> expected = {"> write C:\\Sim\\a.txt x",
                                               "host notice cannot write {HOST}\\a.txt (error 5)", "> step", "step 1"};
    EXPECT_EQ(refusing.calls, expected);
}

}  // namespace
}  // namespace mzb::refhost
