/*
 * Checks the table that keeps five display texts for each instance number. EnsureEntry grows it to
 * the number plus one and leaves a longer table alone, Entry gives access without growing, and
 * Clear takes the length back to 0. A growth that is refused must leave the length and the texts
 * as they were.
 */
#include "step/instance_table.h"

#include <gtest/gtest.h>

#include <string>

#include "base/error.h"
#include "base/messages.h"
#include "support/error_of.h"

namespace mzb::step {
namespace {

// The entry must exist already, since Entry does not grow the table.
void Fill(InstanceTable& table, std::int32_t instance, const std::string& tag) {
    for (int n = 1; n <= 5; ++n) table.Entry(instance).Text(n) = tag + std::to_string(n);
}

bool IsEmpty(InstanceTable& table, std::int32_t instance) {
    for (int n = 1; n <= 5; ++n) {
        if (!table.Entry(instance).Text(n).empty()) return false;
    }
    return true;
}

std::string EnsureError(InstanceTable& table, std::int32_t instance) {
    return testing::ErrorOf([&] { table.EnsureEntry(instance); });
}

TEST(InstanceTable, GrowsToTheInstanceAndKeepsExistingEntries) {
    InstanceTable table;
    EXPECT_EQ(table.Length(), 0);
    table.EnsureEntry(3);
    EXPECT_EQ(table.Length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsEmpty(table, i));

    for (int i = 0; i < 4; ++i) Fill(table, i, "t" + std::to_string(i));
    table.EnsureEntry(1);
    EXPECT_EQ(table.Length(), 4);
    // Tag "t1" and text number 3 make "t13".
    EXPECT_EQ(table.Entry(1).Text(3), "t13");

    table.EnsureEntry(7);
    EXPECT_EQ(table.Length(), 8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table.Entry(i).Text(5), "t" + std::to_string(i) + "5");
    for (int i = 4; i < 8; ++i) EXPECT_TRUE(IsEmpty(table, i));
}

TEST(InstanceTable, RefusesInstancesItCannotHoldAndStaysAsItWas) {
    InstanceTable table;
    table.EnsureEntry(1);
    Fill(table, 1, "x");
    EXPECT_EQ(EnsureError(table, -1), messages::kRangeError);
    // The length needed is the number plus one: 2147483647 overflows in that sum, while 2147483646
    // passes it and fails on size.
    EXPECT_EQ(EnsureError(table, 2147483647), messages::kIntegerOverflow);
    EXPECT_EQ(EnsureError(table, 2147483646), messages::kRangeError);  // too many bytes
    EXPECT_EQ(table.Length(), 2);
    EXPECT_EQ(table.Entry(1).Text(1), "x1");
}

TEST(InstanceTable, HasNoEntryForNegativeOrMissingInstances) {
    InstanceTable table;
    table.EnsureEntry(0);
    EXPECT_THROW(table.Entry(-1), Error);
    EXPECT_THROW(table.Entry(1), Error);
    EXPECT_NO_THROW(table.Entry(0));
}

TEST(DisplayTexts, TestsTheTextIndex) {
    // Texts are numbered 1 to 5, so 0 and 6 are refused.
    DisplayTexts vars;
    EXPECT_THROW(vars.Text(0), Error);
    EXPECT_THROW(vars.Text(6), Error);
    vars.Text(5) = "last";
    vars.EmptyAll();
    EXPECT_EQ(vars.Text(5), "");
}

TEST(InstanceTable, ClearEmptiesTheTable) {
    InstanceTable table;
    table.EnsureEntry(5);
    table.Clear();
    EXPECT_EQ(table.Length(), 0);
}

}  // namespace
}  // namespace mzb::step
