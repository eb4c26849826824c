// The component as the boundary holds it for as long as the module is loaded.
#include "step/component.h"

#include <gtest/gtest.h>

#include "step_fixture.h"

namespace mzb::testing {
namespace {

// The executable's path does not change while the module is loaded: it is
// asked once, and again only after an unload.
TEST_F(StepTest, TheHostFolderIsAskedOncePerLoad) {
    HostInstance first(1), second(2);
    for (int load = 1; load <= 2; ++load) {
        component.SimStart(first.Outputs(), first.UserBlock());
        component.SimStart(second.Outputs(), second.UserBlock());
        for (int i = 0; i < 5; ++i) {
            component.CalculateEx(first.Call());
            component.CalculateEx(second.Call());
        }
        EXPECT_EQ(files.Calls(Call<&platform::System::ExecutablePath>), load);
        EXPECT_TRUE(scratch.Exists("Data/Merkzeilenbank2.txt"));
        component.Unload();
    }
}

}  // namespace
}  // namespace mzb::testing
