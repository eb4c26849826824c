/*
 * Asks the module for its pin counts and pin names and checks the raw answers. Each query goes
 * through CallEntry with no called instance, so no instance memory is allowed to change. A name is
 * asked twice into buffers with different fill bytes, and the two descriptions are compared; the
 * answer itself comes from the first. Notices are returned rather than printed, so the caller has
 * to pass them to Print.
 */
#include "refhost/src/simulation/pin_query.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hostmodel/guarded_buffer.h"

namespace mzb::refhost {

namespace {

using hostmodel::GuardedBuffer;

// Room for a length byte and the 255 characters it can count at most.
constexpr std::size_t kPinNameSize = 256;
constexpr std::uint8_t kFirstFill = 0xEE;
constexpr std::uint8_t kSecondFill = 0x11;

// The bytes a pin query wrote, judged against the buffer's fill byte.
std::size_t WrittenExtent(const GuardedBuffer& buffer, std::uint8_t fill) {
    // Ends up one past the last byte that differs from the fill. With fill 0xEE, a length byte 3
    // and "ABC" change indexes 0 to 3, which gives 4. Equal bytes in between do not end the
    // extent; 0 means that nothing differs.
    std::size_t extent = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer.data()[i] != fill) extent = i + 1;
    }
    return extent;
}

GuardedBuffer Filled(std::uint8_t fill) {
    GuardedBuffer buffer(kPinNameSize);
    std::memset(buffer.data(), fill, buffer.size());
    return buffer;
}

std::string BufferDump(const GuardedBuffer& buffer) {
    std::string line = "\n    buffer";
    for (std::size_t i = 0; i < 16; ++i) {
        // A space, two hex digits and the closing zero.
        char byte[4];
        std::snprintf(byte, sizeof byte, " %02X", buffer.data()[i]);
        line += byte;
    }
    return line;
}

}  // namespace

PinCounts AskPinCounts(ModuleCaller& caller) {
    PinCounts counts;
    CallRequest request = caller.GarbageRequest();
    CallOutcome outcome;
    counts.notices = caller.CallEntry(EntryPoint::NumInputs, request, nullptr, nullptr, outcome);
    // A result of 0xFFFFFF05 counts as 5, so the range is 0 to 255. After an exception the count
    // is 0, and loops over the pins do nothing.
    counts.inputs = outcome.raised ? 0 : static_cast<int>(outcome.eax & 0xFF);
    // Only EAX is drawn again; EDX and ECX keep the garbage of the first request, which CallEntry
    // received by value.
    request.eax = caller.Garbage();
    const Notices more = caller.CallEntry(EntryPoint::NumOutputs, request, nullptr, nullptr, outcome);
    counts.outputs = outcome.raised ? 0 : static_cast<int>(outcome.eax & 0xFF);
    counts.notices.insert(counts.notices.end(), more.begin(), more.end());
    return counts;
}

PinAnswer AskPinName(ModuleCaller& caller, const TextStyle& style, PinKind kind, int channel, bool dump) {
    const EntryPoint entry = kind == PinKind::Input ? EntryPoint::InputName : EntryPoint::OutputName;
    GuardedBuffer first = Filled(kFirstFill);
    GuardedBuffer second = Filled(kSecondFill);

    CallRequest request;
    // Garbage 0x12345678 and channel 5 give 0x12345605. The channel is not masked, so it has to
    // lie within 0 to 255 to leave the garbage above it alone.
    request.eax = (caller.Garbage() & 0xFFFFFF00u) | static_cast<std::uint32_t>(channel);
    request.edx = AddressOf(first.data());
    request.ecx = caller.Garbage();
    CallOutcome outcome;
    Notices found = caller.CallEntry(entry, request, nullptr, nullptr, outcome);
    // The same channel with zeros above it; ECX stays as it was, so the registers differ only in
    // EAX and the buffer address.
    request.eax = static_cast<std::uint32_t>(channel);
    request.edx = AddressOf(second.data());
    Notices again = caller.CallEntry(entry, request, nullptr, nullptr, outcome);
    found.insert(found.end(), again.begin(), again.end());

    const std::string name = EntryName(entry);
    for (const GuardedBuffer* buffer : {&first, &second}) {
        if (const auto damage = buffer->GuardDamage()) {
            found.push_back({NoticeKind::Contract, name + ": wrote " + std::to_string(*damage) +
                                                       " byte(s) past the end of the 256-byte name buffer"});
        }
    }
    auto describe = [&style](const GuardedBuffer& buffer, std::size_t extent) {
        // Returns early because extent - 1 below would wrap around for 0.
        if (extent == 0) return std::string("nothing written");
        const auto* bytes = reinterpret_cast<const char*>(buffer.data());
        return style.Quoted(std::string_view(bytes + 1, extent - 1)) + " (" + std::to_string(extent) + " bytes)";
    };
    const std::size_t extent = WrittenExtent(first, kFirstFill);
    const std::string shown = describe(first, extent);
    const std::string clean = describe(second, WrittenExtent(second, kSecondFill));
    // The descriptions hold both text and byte count, so a difference in either is noticed.
    if (clean != shown) {
        found.push_back({NoticeKind::Contract, name + ": with the upper 24 bits of EAX zero it writes " + clean +
                                                   " instead: the channel is not the low byte alone"});
    }
    // The length byte does not count itself: 5 bytes written call for a 4. The test for 0 again
    // keeps the subtraction from wrapping.
    if (extent > 0 && first.data()[0] != extent - 1) {
        found.push_back({NoticeKind::Contract, name + ": length byte " + std::to_string(first.data()[0]) + " but " +
                                                   std::to_string(extent) + " bytes written"});
    }
    PinAnswer answer;
    answer.line = (kind == PinKind::Input ? "input " : "output ") + std::to_string(channel) + ": " + shown;
    // The name follows the bytes found written, not the length byte, so the two can disagree after
    // a breach.
    if (extent > 0) answer.name.assign(reinterpret_cast<const char*>(first.data()) + 1, extent - 1);
    if (dump) answer.line += BufferDump(first);
    // Both calls tend to break the contract alike: each breach once.
    for (const Notice& notice : found) {
        // Notices are the same only if kind and text both match; the first one stays in its place,
        // so the order is kept.
        const bool seen = std::any_of(answer.notices.begin(), answer.notices.end(), [&notice](const Notice& other) {
            return other.kind == notice.kind && other.text == notice.text;
        });
        if (!seen) answer.notices.push_back(notice);
    }
    return answer;
}

}  // namespace mzb::refhost
