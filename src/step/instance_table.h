#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mzb::step {

// The five display texts of one instance: Text(1) is the title line,
// Text(2) to Text(5) the four lines that end at the current position.
class DisplayTexts {
public:
    static constexpr int kLineCount = 5;

    // Range error for n outside 1 to 5. Inline: the step copies all five
    // texts every step, and with a constant n the check folds away.
    std::string& Text(int n) {
        if (n < 1 || n > kLineCount) ThrowRangeError();
        return lines_[n - 1];
    }
    const std::string& Text(int n) const {
        if (n < 1 || n > kLineCount) ThrowRangeError();
        return lines_[n - 1];
    }
    // Empties text 1 to text 5, in that order.
    void EmptyAll();

    [[noreturn]] static void ThrowRangeError();

private:
    std::array<std::string, kLineCount> lines_;
};

// Every instance's display texts, indexed from 0 by instance number. It only
// grows while the module is loaded; instances with one number share an entry.
class InstanceTable {
public:
    std::int32_t Length() const { return static_cast<std::int32_t>(entries_.size()); }

    // Lengthens the table to instance + 1 entries when it is shorter; new
    // entries are empty, existing ones keep their texts. Range error for a
    // negative instance or a table too large to address, integer overflow for
    // the largest 32-bit instance. The table is unchanged when it fails.
    void EnsureEntry(std::int32_t instance);
    // The entry of an instance; range error when the table has none.
    DisplayTexts& Entry(std::int32_t instance) {
        DisplayTexts* entry = Find(instance);
        if (entry == nullptr) DisplayTexts::ThrowRangeError();
        return *entry;
    }
    // The same, or nothing.
    DisplayTexts* Find(std::int32_t instance) noexcept {
        if (instance < 0 || instance >= Length()) return nullptr;
        return &entries_[static_cast<std::size_t>(instance)];
    }
    const DisplayTexts* Find(std::int32_t instance) const noexcept {
        if (instance < 0 || instance >= Length()) return nullptr;
        return &entries_[static_cast<std::size_t>(instance)];
    }

    // Empties the table and releases every text.
    void Clear();

private:
    std::vector<DisplayTexts> entries_;
};

}  // namespace mzb::step
