// The check's copies of itself: one that the system does not start (as
// security software holds it back, or after it took the program away) is
// this machine's doing in every role and every check that starts one, never
// the module's; what a copy prints of its outcome is what the check reads;
// and the causes of the failures, judged one check after the other.
#include "refhost/check/check_copy.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "refhost/check/checks.h"
#include "refhost/check/copies.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "support/scratch_folder.h"

namespace mzb::check {
namespace {

// The check's copies started from a program that is not there: the system
// refuses every start with "file not found".
class UnstartedCopies : public ::testing::Test {
protected:
    UnstartedCopies() {
        context_.program = scratch_.Path("Merkzeilenbank_t-check.exe");
        context_.module = scratch_.Path("Merkzeilenbank_t.dll");
        context_.work = scratch_.Path("work") + "\\";
        CreateDirectoryA(context_.work.c_str(), nullptr);
    }

    const Check& Named(const std::string& id) const {
        for (const Check& check : all_) {
            if (check.id == id) return check;
        }
        throw std::runtime_error("no check " + id);
    }

    // What a check says of a copy that does not start.
    std::string NotStarted() const {
        return Say(texts::kCannotStartCopy, context_.language,
                   {SystemErrorText(ERROR_FILE_NOT_FOUND, context_.language)});
    }

    testing::ScratchFolder scratch_;
    CheckContext context_;
    const std::vector<Check> all_ = AllChecks();
};

TEST_F(UnstartedCopies, AreRefusedInEveryRoleWithTheSystemsError) {
    const std::string& program = context_.program;
    const std::string file = context_.work + "liste.txt";
    const copies::WritersRun writers{program, context_.module, file, 2, 3, 0};
    struct Role {
        const char* name;
        std::function<void()> start;
    };
    const Role roles[] = {
        {"writers", [&] { copies::RunWriters(writers, context_.progress); }},
        {"killed writer", [&] { copies::LeaveKilledWriter(program, file + ".tmp"); }},
        {"reader", [&] { copies::OpenFromAnotherProcess(program, file); }},
        {"loader", [&] { copies::LoadInAnotherProcess(program, context_.module, 30); }},
        {"check", [&] { copies::StartCopy(program, {copies::kCheckOption}, true); }},
    };
    for (const Role& role : roles) {
        try {
            role.start();
            ADD_FAILURE() << role.name << " started";
        } catch (const copies::CopyNotStarted& error) {
            EXPECT_EQ(error.code(), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND)) << role.name;
        }
    }
}

// In the check itself (the folder's check, the writers' checks as their
// copy runs them) and in a copy of the check within its time limit.
TEST_F(UnstartedCopies, FailEveryCheckThatStartsOneForThisMachine) {
    struct Case {
        const char* id;
        bool inCopy;
    };
    const Case cases[] = {
        {"sharing", false},        {"two-writers", false}, {"three-writers", false}, {"two-at-limit", false},
        {"three-at-limit", false}, {"two-writers", true},  {"exports", true},
    };
    for (const Case& c : cases) {
        const Check& check = Named(c.id);
        const Outcome outcome =
            c.inCopy ? RunInCopy(context_, 0, check, [](int) {}).outcome : RunCheckHere(check, context_);
        EXPECT_EQ(outcome.verdict(), Outcome::Verdict::Failed) << c.id;
        EXPECT_EQ(outcome.cause(), Cause::Machine) << c.id;
        ASSERT_EQ(outcome.failures().size(), 1u) << c.id;
        EXPECT_EQ(outcome.failures()[0].lines, std::vector<std::string>{NotStarted()}) << c.id;
    }
}

Outcome Failed(Cause cause) {
    Outcome outcome;
    outcome.Fail("what went wrong");
    outcome.Cause(cause);
    return outcome;
}

// One run of the checks, in order: each check's concern and what it came
// to, and the cause and the cause's line it is shown with.
TEST(CauseJudge, KeepsTheMachinesCauseAndLearnsOfTheFolderFromItsOwnCheckAlone) {
    const Language language = Language::English;
    const std::string module = Say(texts::kCauseModule, language);
    const std::string folder = Say(texts::kCauseFolder, language);
    struct Judged {
        Concern concern;
        Outcome outcome;
        Cause cause;
        std::string line;
    };
    const std::vector<std::vector<Judged>> runs = {
        // The folder's check kept from its work: nothing known of the folder.
        {{Concern::SharedFile, Failed(Cause::Module), Cause::Module, ""},
         {Concern::Folder, Failed(Cause::Machine), Cause::Machine, ""},
         {Concern::SharedFile, Failed(Cause::Module), Cause::Module, ""},
         {Concern::SharedFile, Failed(Cause::Machine), Cause::Machine, ""}},
        {{Concern::Folder, Outcome(), Cause::Module, ""},
         {Concern::SharedFile, Failed(Cause::Module), Cause::Module, module},
         {Concern::SharedFile, Failed(Cause::Machine), Cause::Machine, ""},
         {Concern::Module, Failed(Cause::Module), Cause::Module, ""}},
        {{Concern::Folder, Failed(Cause::Module), Cause::Folder, ""},
         {Concern::SharedFile, Failed(Cause::Module), Cause::Folder, folder},
         {Concern::SharedFile, Outcome(), Cause::Module, ""},
         {Concern::Module, Failed(Cause::Module), Cause::Module, ""}},
    };
    for (std::size_t run = 0; run < runs.size(); ++run) {
        CauseJudge judge;
        for (std::size_t at = 0; at < runs[run].size(); ++at) {
            Judged judged = runs[run][at];
            judge.Judge(judged.concern, judged.outcome, language);
            EXPECT_EQ(judged.outcome.cause(), judged.cause) << "run " << run << ", check " << at;
            EXPECT_EQ(judged.outcome.causeLine(), judged.line) << "run " << run << ", check " << at;
        }
    }
}

void ExpectSame(const Outcome& read, const Outcome& printed, const char* what) {
    ASSERT_EQ(read.failures().size(), printed.failures().size()) << what;
    for (std::size_t i = 0; i < printed.failures().size(); ++i) {
        EXPECT_EQ(read.failures()[i].lines, printed.failures()[i].lines) << what;
        EXPECT_EQ(read.failures()[i].times, printed.failures()[i].times) << what;
    }
    EXPECT_EQ(read.note(), printed.note()) << what;
    EXPECT_EQ(read.notCheckedReason(), printed.notCheckedReason()) << what;
    ASSERT_EQ(read.limits().size(), printed.limits().size()) << what;
    for (std::size_t i = 0; i < printed.limits().size(); ++i) {
        EXPECT_EQ(read.limits()[i].kind, printed.limits()[i].kind) << what;
        EXPECT_EQ(read.limits()[i].component, printed.limits()[i].component) << what;
        EXPECT_EQ(read.limits()[i].windows, printed.limits()[i].windows) << what;
    }
    EXPECT_EQ(read.cause(), printed.cause()) << what;
    EXPECT_EQ(read.causeLine(), printed.causeLine()) << what;
    EXPECT_EQ(read.verdict(), printed.verdict()) << what;
}

TEST(CopyReport, ReadsBackEverythingACopyPrintsOfItsOutcome) {
    Outcome failed;
    failed.Fail({"an add failed", "  expected: 1", "  came:     2"}, 3);
    failed.Fail("no copy of the check starts: the system cannot find the file");
    failed.Cause(Cause::Machine);
    Outcome limited;
    limited.Limit({LimitKind::TimeFormat, "07:05:09", "7:05:09 AM"});
    limited.Limit({LimitKind::Names, "M\xC3\xA4rz", "March"});
    limited.Note("2 adds waited out a busy computer");
    Outcome notChecked;
    notChecked.NotChecked("the folder is too long by 3 characters");
    notChecked.Fail("at 400 characters: missing");
    notChecked.Cause(Cause::Folder, "cause: probably the folder");
    const struct {
        const char* what;
        Outcome outcome;
    } cases[] = {{"passed", Outcome()}, {"failed", failed}, {"limited", limited}, {"not checked", notChecked}};
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"doing 1250 an add to liste.txt"};
        const std::vector<std::string> printed = ReportLines(c.outcome);
        lines.insert(lines.end(), printed.begin(), printed.end());
        const CopyReport report = ReadReport(lines);
        EXPECT_TRUE(report.ended) << c.what;
        ASSERT_TRUE(report.doing.has_value()) << c.what;
        EXPECT_EQ(report.doing->atMs, 1250) << c.what;
        EXPECT_EQ(report.doing->text, "an add to liste.txt") << c.what;
        ExpectSame(report.outcome, c.outcome, c.what);
    }
    // A copy that ended before it printed its end.
    EXPECT_FALSE(ReadReport({"doing 5 loading the module"}).ended);
}

}  // namespace
}  // namespace mzb::check
