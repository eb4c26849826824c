/*
 * Builds the module's errors from fixed German texts, some completed with a path, a system text or
 * an index. Each function only returns its Error; throwing is left to the caller. The text
 * constants also serve on their own, so a message can be reported without building an Error.
 */
#include "base/messages.h"

#include <string>

namespace mzb::messages {

// Windows-1252 bytes: \xFC is u-umlaut, \xF6 is o-umlaut.
const std::string_view kRangeError =
    "Fehler bei Bereichspr\xFC"
    "fung";
// Split in two because a hex escape takes in every hex digit that follows, and the "b" is one.
const std::string_view kIntegerOverflow =
    "Integer\xFC"
    "berlauf";
const std::string_view kStreamWriteError = "Stream-Schreibfehler";
const std::string_view kOutOfMemory = "Zu wenig Arbeitsspeicher";

namespace {

std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

}  // namespace

Error RangeError() { return Error(std::string(kRangeError)); }
Error IntegerOverflow() { return Error(std::string(kIntegerOverflow)); }
Error StreamWriteError() { return Error(std::string(kStreamWriteError)); }
Error OutOfMemory() { return Error(std::string(kOutOfMemory)); }

Error CannotOpen(std::string_view fullPath, std::string_view systemText) {
    return Error(Concat({"Datei ", fullPath,
                         " kann nicht ge\xF6"
                         "ffnet werden. ",
                         systemText}));
}

Error CannotCreate(std::string_view fullPath, std::string_view systemText) {
    return Error(Concat({"Datei \"", fullPath, "\" kann nicht erstellt werden. ", systemText}));
}

// The std::to_string temporary lives until the full expression ends, so its view stays valid
// throughout Concat.
Error ListIndexBeyondMaximum(std::int32_t index) {
    return Error(
        Concat({"Listenindex \xFC"
                "berschreitet das Maximum (",
                std::to_string(index), ")"}));
}

}  // namespace mzb::messages
