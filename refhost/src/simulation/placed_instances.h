#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "hostmodel/host_memory.h"
#include "refhost/src/language/host_parts.h"

namespace mzb::refhost {

// One placed instance: its memory, its number, and the inputs the scenario
// set, which the host writes into its memory before every call.
struct PlacedInstance {
    PlacedInstance(std::string id, const RawExtended& number) : id(std::move(id)), number(number) {}

    // The input values into the input array and the instance number into
    // its user entry, as a host does before SimStart.
    void PrepareSimStart();
    // The input values into the input array and the input texts into the
    // slots the module reads, as a host does before every step.
    void PrepareStep();
    RawExtended Entry(ArrayKind array, int index) const { return RawExtended{memory.Entry(array, index)}; }

    std::string id;
    RawExtended number;
    std::array<RawExtended, facts::kEntryCount> inputValues{};
    std::array<std::string, facts::kSlotCount> inputTexts;
    hostmodel::HostMemory memory;
    int steps = 0;  // since its last SimStart
};

// The instances a scenario placed, in the order declared, and the current one.
class PlacedInstances final : public InstancesPart {
public:
    PlacedInstances(std::string hostFolder, Report& report) : hostFolder_(std::move(hostFolder)), report_(report) {}

    void Declare(std::string_view id, const std::optional<RawExtended>& number) override;
    void Use(std::string_view id) override;
    // ScenarioError for a text that its slot's buffer cannot hold.
    void SetInputs(std::string_view id, const std::vector<InputAssignment>& inputs) override;
    void SetEntry(std::string_view id, ArrayKind array, int index, const RawExtended& value) override;
    void SetSlot(std::string_view id, int index, bool null) override;
    void ShowEntries(std::string_view id, ArrayKind array, const std::vector<int>& indexes) override;

    // The instance of that id (empty: the current one); ScenarioError when there is none.
    PlacedInstance& Find(std::string_view id);
    // The instances of those ids (none: all of them).
    std::vector<PlacedInstance*> Chosen(const std::vector<std::string>& ids);
    std::vector<PlacedInstance>& all() { return instances_; }
    // The width of the longest id, for a table of rows.
    std::size_t IdWidth() const;

private:
    std::string hostFolder_;
    Report& report_;
    std::vector<PlacedInstance> instances_;
    std::size_t current_ = 0;
};

}  // namespace mzb::refhost
