// The seven entry points of the DLL and its load and unload. Everything here
// is the calling contract; the work is done by the portable code.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "base/error.h"
#include "base/messages.h"
#include "base/text_slots.h"
#include "base/value_array.h"
#include "host/error_code.h"
#include "host/pin_table.h"
#include "platform/clock.h"
#include "platform/regional_settings.h"
#include "platform/system.h"
#include "step/component.h"

// The host's register contract: arguments in EAX, EDX, ECX, then the stack,
// which the callee clears.
#define REGISTER_CALL __attribute__((regparm(3), stdcall))
#define REGISTER_CONTRACT extern "C" REGISTER_CALL

namespace {

using namespace mzb;

// The module's own state for as long as it is loaded, working on the
// system's files and clock.
step::Component TheComponent{platform::OperatingSystem(), platform::SystemClock()};
// The message of the last error; the host reads it after the call returned
// through the exception, so it must outlive the call.
char LastErrorMessage[4096];

void KeepMessage(std::string_view message) noexcept {
    const std::size_t length = std::min(message.size(), sizeof LastErrorMessage - 1);
    std::memcpy(LastErrorMessage, message.data(), length);
    LastErrorMessage[length] = '\0';
}

// Runs the call's work; on an error keeps its message and answers false. Every
// object the work held is released by the time this returns.
template <typename Work>
bool Succeeds(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        KeepMessage(messages::kOutOfMemory);
    } catch (const std::length_error&) {
        KeepMessage(messages::kRangeError);
    } catch (const std::exception& error) {
        KeepMessage(error.what());
    }
    return false;
}

[[noreturn]] void RaiseLastError() {
    const ULONG_PTR message = reinterpret_cast<ULONG_PTR>(LastErrorMessage);
    RaiseException(host::kErrorExceptionCode, EXCEPTION_NONCONTINUABLE, 1, &message);
    __builtin_unreachable();
}

step::InstanceCall CallOf(void* inputs, void* outputs, void* user, char* const* slots) {
    return {ValueArray(inputs), ValueArray(outputs), ValueArray(user), TextSlots(slots)};
}

// Out of line, so that a quiet step pays nothing for the general step's
// frame and its catching of errors.
__attribute__((noinline)) void GeneralStepOrRaise(void* inputs, void* outputs, void* user, char* const* slots) {
    const step::InstanceCall call = CallOf(inputs, outputs, user, slots);
    if (!Succeeds([&] { TheComponent.GeneralStep(call); })) RaiseLastError();
}

// The step in each way of the quiet step, with the register contract, so
// that CalculateEx goes on to the one of this processor by a jump: the
// quiet step of an instance at rest inline (flatten), else the general
// step. The quiet step can fail in nothing.
__attribute__((target("sse2"), flatten, noinline)) REGISTER_CALL void CalculateExInWideMoves(void* inputs,
                                                                                             void* outputs, void* user,
                                                                                             char* const* slots) {
    if (!TheComponent.QuietStepInWideMoves(CallOf(inputs, outputs, user, slots))) {
        GeneralStepOrRaise(inputs, outputs, user, slots);
    }
}

__attribute__((flatten, noinline)) REGISTER_CALL void CalculateExInWords(void* inputs, void* outputs, void* user,
                                                                         char* const* slots) {
    if (!TheComponent.QuietStepInWords(CallOf(inputs, outputs, user, slots))) {
        GeneralStepOrRaise(inputs, outputs, user, slots);
    }
}

}  // namespace

REGISTER_CONTRACT std::uint8_t NumInputs() { return host::kInputCount; }

REGISTER_CONTRACT std::uint8_t NumOutputs() { return host::kOutputCount; }

// The channel is the low byte of EAX; the bits above it are the caller's garbage.
REGISTER_CONTRACT void InputName(std::uint32_t channel, unsigned char* name) {
    host::WriteInputName(static_cast<std::uint8_t>(channel & 0xFF), name);
}

REGISTER_CONTRACT void OutputName(std::uint32_t channel, unsigned char* name) {
    host::WriteOutputName(static_cast<std::uint8_t>(channel & 0xFF), name);
}

REGISTER_CONTRACT void SimStart(void* /*inputs*/, void* outputs, void* user) {
    if (!Succeeds([&] { TheComponent.SimStart(ValueArray(outputs), ValueArray(user)); })) {
        RaiseLastError();
    }
}

REGISTER_CONTRACT void SimStop() {}

// Component::CalculateEx: the way of this processor, taken by a jump.
REGISTER_CONTRACT void CalculateEx(void* inputs, void* outputs, void* user, char* const* slots) {
    if (step::TakesWideMoves()) return CalculateExInWideMoves(inputs, outputs, user, slots);
    CalculateExInWords(inputs, outputs, user, slots);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID /*reserved*/) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        // The loading thread's regional settings, once for the whole load. If
        // they cannot be read, the defaults stand and the load goes on.
        static_cast<void>(Succeeds([] { TheComponent.Load(platform::SystemRegionalSettings()); }));
        break;
    case DLL_PROCESS_DETACH: TheComponent.Unload(); break;
    default: break;
    }
    return TRUE;
}
