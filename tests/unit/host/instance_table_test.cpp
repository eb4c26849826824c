/*
 * Checks the table that holds five texts for each instance number. EnsureEntry grows it so that
 * the instance has an entry, while Entry only looks up and throws for an instance the table does
 * not have.
 */
#include "host/instance_table.h"

#include <gtest/gtest.h>

#include <string>

#include "base/error.h"
#include "base/messages.h"

namespace mzb::host {
namespace {

// Makes each text unique by instance and position: tag "t1" gives entry 1 the texts "t11" to
// "t15".
void Fill(TLocalVarsTable& table, std::int32_t instance, const std::string& tag) {
    for (int n = 1; n <= 5; ++n) table.Entry(instance).Lines(n) = tag + std::to_string(n);
}

bool IsEmpty(TLocalVarsTable& table, std::int32_t instance) {
    for (int n = 1; n <= 5; ++n) {
        if (!table.Entry(instance).Lines(n).empty()) return false;
    }
    return true;
}

// Returns an empty text when nothing is thrown, so a missing error also fails the comparison with
// a message.
std::string ErrorOf(TLocalVarsTable& table, std::int32_t instance) {
    try {
        table.EnsureEntry(instance);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST(TLocalVarsTable, GrowsToTheInstanceAndKeepsExistingEntries) {
    TLocalVarsTable table;
    EXPECT_EQ(table.Length(), 0);
    table.EnsureEntry(3);
    EXPECT_EQ(table.Length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsEmpty(table, i));

    for (int i = 0; i < 4; ++i) Fill(table, i, "t" + std::to_string(i));
    // A smaller instance neither shrinks the table nor clears its entries.
    table.EnsureEntry(1);
    EXPECT_EQ(table.Length(), 4);
    EXPECT_EQ(table.Entry(1).Lines(3), "t13");

    table.EnsureEntry(7);
    EXPECT_EQ(table.Length(), 8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table.Entry(i).Lines(5), "t" + std::to_string(i) + "5");
    for (int i = 4; i < 8; ++i) EXPECT_TRUE(IsEmpty(table, i));
}

TEST(TLocalVarsTable, RefusesInstancesItCannotHoldAndStaysAsItWas) {
    TLocalVarsTable table;
    table.EnsureEntry(1);
    Fill(table, 1, "x");
    // The length needed is the instance plus one. For 2147483647 that sum does not fit in 32 bits,
    // hence the overflow error. For 2147483646 it fits, and the size in bytes is what fails.
    EXPECT_EQ(ErrorOf(table, -1), messages::kRangeError);
    EXPECT_EQ(ErrorOf(table, 2147483647), messages::kIntegerOverflow);
    EXPECT_EQ(ErrorOf(table, 2147483646), messages::kRangeError);  // too many bytes
    EXPECT_EQ(table.Length(), 2);
    EXPECT_EQ(table.Entry(1).Lines(1), "x1");
}

TEST(TLocalVarsTable, HasNoEntryForNegativeOrMissingInstances) {
    TLocalVarsTable table;
    table.EnsureEntry(0);
    EXPECT_THROW(table.Entry(-1), Error);
    EXPECT_THROW(table.Entry(1), Error);
    EXPECT_NO_THROW(table.Entry(0));
}

// Text positions run from 1 to 5, so 0 and 6 are the nearest ones refused.
TEST(TLocalVars, TestsTheTextIndex) {
    TLocalVars vars;
    EXPECT_THROW(vars.Lines(0), Error);
    EXPECT_THROW(vars.Lines(6), Error);
    vars.Lines(5) = "last";
    vars.EmptyAll();
    EXPECT_EQ(vars.Lines(5), "");
}

TEST(TLocalVarsTable, ClearEmptiesTheTable) {
    TLocalVarsTable table;
    table.EnsureEntry(5);
    table.Clear();
    EXPECT_EQ(table.Length(), 0);
}

}  // namespace
}  // namespace mzb::host
