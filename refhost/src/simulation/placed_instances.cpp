/*
 * Keeps the instances a scenario declares and carries its settings into their memory. Input values
 * and texts are stored beside the memory first, and the Prepare methods copy them in before a
 * call; SetEntry and SetSlot act on the memory directly. ShowEntries reads the memory, so it shows
 * what is there now, not what waits to be copied. Find turns an id into an instance for the other
 * methods, with an empty id standing for the current one.
 */
#include "refhost/src/simulation/placed_instances.h"

#include <algorithm>

#include "refhost/src/world/work_files.h"

namespace mzb::refhost {

namespace {

// An empty result means that the entry has no name; ShowEntries then prints the index alone.
std::string EntryLabel(ArrayKind array, int index) {
    switch (array) {
    case ArrayKind::Inputs:
        return index < static_cast<int>(facts::kInputs.size()) ? std::string(facts::kInputs[index].name) : "";
    case ArrayKind::Outputs:
        if (index < 0 || index >= facts::kOutputCount) return "";
        return hostmodel::OutputPinName(index);
    case ArrayKind::User:
        // Searched by index, because an entry's place in this table need not be its index in the
        // user block.
        for (const facts::UserEntry& entry : facts::kUserEntries) {
            if (entry.index == index) return std::string(entry.name);
        }
        return "";
    }
    return "";
}

// What "show" shows without indexes: the number inputs and outputs, and the
// entries of the user block that the module uses.
std::vector<int> DefaultEntries(ArrayKind array) {
    std::vector<int> entries;
    switch (array) {
    case ArrayKind::Inputs:
        for (const facts::Pin& pin : facts::kInputs) {
            // Other kinds of input are left out, since this view prints each entry as a number.
            if (pin.kind == facts::PinKind::Number) entries.push_back(pin.channel);
        }
        break;
    case ArrayKind::Outputs:
        for (const facts::Pin& pin : facts::kNumberOutputs) entries.push_back(pin.channel);
        break;
    case ArrayKind::User:
        for (const facts::UserEntry& entry : facts::kUserEntries) entries.push_back(entry.index);
        break;
    }
    return entries;
}

}  // namespace

// Writes the instance number anew each time, so a value that SetEntry put into that user entry
// lasts only until the next start. Texts are not written here.
void PlacedInstance::PrepareSimStart() {
    for (int i = 0; i < facts::kEntryCount; ++i) memory.SetEntry(ArrayKind::Inputs, i, inputValues[i].bytes);
    memory.SetEntry(ArrayKind::User, facts::kInstanceNo.index, number.bytes);
}

// All input entries are overwritten before each step, so a change made in memory alone would not
// last. Of the texts, only those of the slots listed as read are copied.
void PlacedInstance::PrepareStep() {
    for (int i = 0; i < facts::kEntryCount; ++i) memory.SetEntry(ArrayKind::Inputs, i, inputValues[i].bytes);
    for (int slot : facts::kTextSlotsRead) memory.WriteText(slot, inputTexts[slot]);
}

void PlacedInstances::Declare(std::string_view id, const std::optional<RawExtended>& number) {
    for (const PlacedInstance& placed : instances_) {
        if (placed.id == id) throw ScenarioError("instance \"" + std::string(id) + "\" exists already");
    }
    // The default is the number of instances declared before: the third one gets 2, whatever
    // numbers the others were given. It is worked out before the new one is added.
    const RawExtended instanceNo =
        number ? *number : RawExtended::FromLongDouble(static_cast<long double>(instances_.size()));
    // Growing the vector can move its elements, so pointers and references from Find or Chosen
    // must not be kept across a Declare. current_ is an index for that reason and stays valid.
    instances_.emplace_back(std::string(id), instanceNo);
    current_ = instances_.size() - 1;
}

void PlacedInstances::Use(std::string_view id) {
    PlacedInstance& chosen = Find(id);
    // Find returns an element of instances_ itself, so the distance from the start is its index.
    current_ = static_cast<std::size_t>(&chosen - instances_.data());
}

void PlacedInstances::SetInputs(std::string_view id, const std::vector<InputAssignment>& inputs) {
    PlacedInstance& placed = Find(id);
    for (const InputAssignment& input : inputs) {
        if (!input.isText) {
            placed.inputValues[input.pin] = input.number;
            continue;
        }
        // Expanded before the size check, because the expanded text is what has to fit into the
        // buffer.
        const std::string text = ExpandHostPlaceholder(input.text, hostFolder_);
        if (!placed.memory.Takes(input.pin, text.size())) {
            // Assignments earlier in the list have been stored by now and stay in force after this
            // throw.
            throw ScenarioError("the text for input " + std::to_string(input.pin) + " has " +
                                std::to_string(text.size()) + " bytes; its slot's buffer holds " +
                                std::to_string(facts::kTextBufferSize - 1) + " and a zero");
        }
        placed.inputTexts[input.pin] = text;
    }
}

void PlacedInstances::SetEntry(std::string_view id, ArrayKind array, int index, const RawExtended& value) {
    PlacedInstance& placed = Find(id);
    // An input goes into both places: into memory to show at once, and into inputValues because
    // the next Prepare call would otherwise put the old value back.
    if (array == ArrayKind::Inputs) placed.inputValues[index] = value;
    placed.memory.SetEntry(array, index, value.bytes);
}

void PlacedInstances::SetSlot(std::string_view id, int index, bool null) { Find(id).memory.SetSlotNull(index, null); }

void PlacedInstances::ShowEntries(std::string_view id, ArrayKind array, const std::vector<int>& indexes) {
    const PlacedInstance& placed = Find(id);
    // The two branches yield a temporary vector, which lives until the loop ends.
    for (int index : indexes.empty() ? DefaultEntries(array) : indexes) {
        std::string line = placed.id + " " + hostmodel::ArrayName(array) + " " + std::to_string(index);
        const std::string label = EntryLabel(array, index);
        if (!label.empty()) line += " " + label;
        line += " = " + FormatExtended(placed.Entry(array, index));
        report_.Info(line);
    }
}

PlacedInstance& PlacedInstances::Find(std::string_view id) {
    if (id.empty()) {
        // Checked first because current_ is 0 even before anything is declared.
        if (instances_.empty()) throw ScenarioError("no instance declared");
        return instances_[current_];
    }
    for (PlacedInstance& placed : instances_) {
        if (placed.id == id) return placed;
    }
    throw ScenarioError("no instance \"" + std::string(id) + "\"");
}

std::vector<PlacedInstance*> PlacedInstances::Chosen(const std::vector<std::string>& ids) {
    std::vector<PlacedInstance*> chosen;
    if (ids.empty()) {
        for (PlacedInstance& placed : instances_) chosen.push_back(&placed);
        if (chosen.empty()) throw ScenarioError("no instance declared");
    }
    // Keeps the order and the repeats of the ids: an id given twice yields the same pointer twice.
    // An unknown id throws, and an empty one means the current instance. The loop has nothing to
    // do when the list above was filled.
    for (const std::string& id : ids) chosen.push_back(&Find(id));
    return chosen;
}

std::size_t PlacedInstances::IdWidth() const {
    // Stays 0 without instances; ids "A" and "Motor" give 5.
    std::size_t width = 0;
    for (const PlacedInstance& placed : instances_) width = std::max(width, placed.id.size());
    return width;
}

}  // namespace mzb::refhost
