/*
 * Pins the exact bytes of the German error texts, both the fixed ones and those that take a path,
 * a reason or a number.
 */
#include "base/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace mzb::messages {
namespace {

// Expected texts spelled out byte by byte: Windows-1252, one byte per umlaut.
TEST(Messages, AreTheWindows1252Texts) {
    // The umlaut is appended as a char because in a literal such as "\xFCfung" the letter f would
    // be read as another hex digit.
    EXPECT_EQ(std::string(RangeError().what()), std::string("Fehler bei Bereichspr") + char(0xFC) + "fung");
    EXPECT_EQ(std::string(IntegerOverflow().what()), std::string("Integer") + char(0xFC) + "berlauf");
    EXPECT_EQ(std::string(StreamWriteError().what()), "Stream-Schreibfehler");
    EXPECT_EQ(std::string(OutOfMemory().what()), "Zu wenig Arbeitsspeicher");
}

TEST(Messages, FillTheirPlaceholders) {
    EXPECT_EQ(
        std::string(CannotOpen("C:\\Sim\\Data\\a.txt", "Zugriff verweigert").what()),
        std::string("Datei C:\\Sim\\Data\\a.txt kann nicht ge") + char(0xF6) + "ffnet werden. Zugriff verweigert");
    // This message puts the path in quotation marks, while the one for opening does not.
    EXPECT_EQ(std::string(CannotCreate("C:\\x y\\a.txt", "Pfad nicht gefunden").what()),
              "Datei \"C:\\x y\\a.txt\" kann nicht erstellt werden. Pfad nicht gefunden");
    EXPECT_EQ(std::string(ListIndexBeyondMaximum(7).what()),
              std::string("Listenindex ") + char(0xFC) + "berschreitet das Maximum (7)");
    // The smallest 32-bit value has no positive counterpart, so it shows that sign and digits are
    // both right.
    EXPECT_EQ(std::string(ListIndexBeyondMaximum(-2147483647 - 1).what()),
              std::string("Listenindex ") + char(0xFC) + "berschreitet das Maximum (-2147483648)");
}

}  // namespace
}  // namespace mzb::messages
