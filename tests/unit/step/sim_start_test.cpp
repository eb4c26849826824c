/*
 * Checks what SimStart does to one instance's arrays and to the table of texts that a component's
 * instances share. An Instance brings arrays filled with marker values, and a Loaded brings a
 * component with a reference to its table. The rounded instance number picks the table entry that
 * is emptied, and the table grows to hold it. The counters are set before the number is checked,
 * so the failing cases expect started counters beside an unchanged table.
 */
#include "step/component.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/component_facts.h"
#include "base/error.h"
#include "base/messages.h"
#include "hostmodel/host_memory.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "support/error_of.h"
#include "support/x87.h"

namespace mzb::step {
namespace {

// One instance's memory as a host keeps it, with entries SimStart must leave
// alone set.
struct Instance {
    hostmodel::HostMemory memory;

    // SimStart sets the ready output to 5 and both counters to 0, so they begin with other values
    // here. The 7s and the 9 mark entries it must leave alone.
    explicit Instance(Extended number) {
        User().Set(facts::kInstanceNo.index, number);
        for (int entry : {0, 1, 4, 5}) User().Set(entry, 7.0L);
        User().Set(facts::kStartupCount.index, 3.0L);
        User().Set(facts::kReadyCount.index, 3.0L);
        Outputs().Set(facts::kLineCount.channel, 9.0L);
        Outputs().Set(facts::kReady.channel, 0.0L);
    }
    ValueArray Outputs() { return ValueArray(memory.Array(hostmodel::ArrayKind::Outputs)); }
    ValueArray User() { return ValueArray(memory.Array(hostmodel::ArrayKind::User)); }
};

// A component over the system's files and clock, which SimStart uses neither of.
struct Loaded {
    Component component{platform::OperatingSystem(), platform::SystemClock()};
    // Refers into the component, which must therefore be declared first: members are built in the
    // order of their declaration.
    InstanceTable& table = component.Instances();

    void SimStart(Instance& instance) { component.SimStart(instance.Outputs(), instance.User()); }
    std::string SimStartError(Instance& instance) {
        return testing::ErrorOf([&] { SimStart(instance); });
    }
};

void ExpectStartedCounters(Instance& instance) {
    EXPECT_EQ(instance.Outputs().Get(facts::kReady.channel), 5.0L);
    EXPECT_EQ(instance.User().Get(facts::kStartupCount.index), 0.0L);
    EXPECT_EQ(instance.User().Get(facts::kReadyCount.index), 0.0L);
}

TEST(SimStart, SetsTheCountersAndEmptiesTheInstancesTexts) {
    Loaded loaded;
    Instance instance(3);
    EXPECT_EQ(loaded.SimStartError(instance), "");
    ExpectStartedCounters(instance);
    EXPECT_EQ(loaded.table.Length(), 4);

    // Nothing else is written.
    for (int entry : {0, 1, 4, 5}) EXPECT_EQ(instance.User().Get(entry), 7.0L) << entry;
    EXPECT_EQ(instance.Outputs().Get(facts::kLineCount.channel), 9.0L);
}

TEST(SimStart, EmptiesOnlyItsOwnEntryAndSharesItWithTheSameNumber) {
    Loaded loaded;
    InstanceTable& table = loaded.table;
    // Entries 0 to 3 exist beforehand, so emptying too much shows in a neighbour of entry 1.
    table.EnsureEntry(3);
    for (int i = 0; i < 4; ++i) table.Entry(i).Text(2) = "kept";
    Instance first(1);
    loaded.SimStart(first);
    EXPECT_EQ(table.Entry(1).Text(2), "");
    EXPECT_EQ(table.Entry(0).Text(2), "kept");
    EXPECT_EQ(table.Entry(2).Text(2), "kept");

    table.Entry(1).Text(2) = "shown by both";
    // An equal number means the same entry, so starting the twin also clears what the first
    // instance was showing.
    Instance twin(1);
    loaded.SimStart(twin);
    EXPECT_EQ(table.Entry(1).Text(2), "");
}

TEST(SimStart, RoundsTheInstanceNumberWithTheThreadsMode) {
    {
        Loaded loaded;
        Instance instance(2.5L);
        loaded.SimStart(instance);
        // 2.5 goes to the even neighbour 2, which needs entries 0 to 2; 3.5 below goes to 4 and
        // needs five.
        EXPECT_EQ(loaded.table.Length(), 3);
    }
    {
        Loaded loaded;
        Instance instance(3.5L);
        loaded.SimStart(instance);
        EXPECT_EQ(loaded.table.Length(), 5);
    }
    {
        // Mode 2 rounds up: 2.1 becomes 3 and the table gets four entries, where rounding to
        // nearest would give three.
        testing::ScopedControlWord roundUp(testing::ControlWordWithRounding(0x027F, 2));
        Loaded loaded;
        Instance instance(2.1L);
        loaded.SimStart(instance);
        EXPECT_EQ(loaded.table.Length(), 4);
    }
}

// The counters are set before the error; the table stays as it was.
TEST(SimStart, FailsAfterSettingTheCounters) {
    struct Case {
        Extended number;
        std::string_view message;
    };
    // -0.6 rounds to -1, which is no entry. 2147483647 still fits 32 bits, but a table reaching it
    // would need a length one higher, hence the other message.
    const Case cases[] = {
        {2147483648.0L, messages::kRangeError},
        {-1.0L, messages::kRangeError},
        {-0.6L, messages::kRangeError},
        {std::numeric_limits<Extended>::quiet_NaN(), messages::kRangeError},
        {std::numeric_limits<Extended>::infinity(), messages::kRangeError},
        {2147483647.0L, messages::kIntegerOverflow},
    };
    for (const Case& c : cases) {
        Loaded loaded;
        loaded.table.EnsureEntry(1);
        loaded.table.Entry(1).Text(1) = "title";
        Instance instance(c.number);
        EXPECT_EQ(loaded.SimStartError(instance), c.message) << static_cast<double>(c.number);
        ExpectStartedCounters(instance);
        EXPECT_EQ(loaded.table.Length(), 2);
        EXPECT_EQ(loaded.table.Entry(1).Text(1), "title");
    }
}

TEST(SimStart, TwiceInARowLeavesTheStateOfOnce) {
    Loaded loaded;
    Instance once(2), twice(2);
    loaded.SimStart(once);
    loaded.SimStart(twice);
    loaded.SimStart(twice);
    EXPECT_EQ(once.memory.ArrayBytes(hostmodel::ArrayKind::Outputs),
              twice.memory.ArrayBytes(hostmodel::ArrayKind::Outputs));
    EXPECT_EQ(once.memory.ArrayBytes(hostmodel::ArrayKind::User), twice.memory.ArrayBytes(hostmodel::ArrayKind::User));
    EXPECT_EQ(loaded.table.Length(), 3);
}

}  // namespace
}  // namespace mzb::step
