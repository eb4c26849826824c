#include "refhost/src/calling/version_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace mzb::refhost {
namespace {

// A VS_VERSIONINFO block as a resource compiler writes it: the header with
// its key, padding to 32 bits, the fixed part (file version 1.2.3.4), and a
// child block behind it.
std::vector<std::uint8_t> Block() {
    // The 6 header bytes and the 32-byte key, terminator included, end at 38 and are padded to 40.
    // The fixed part takes 52 bytes up to 92, and 8 bytes follow.
    std::vector<std::uint8_t> block(40 + 52 + 8, 0);
    const auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&block[at], &v, 2); };
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&block[at], &v, 4); };
    put16(0, static_cast<std::uint16_t>(block.size()));
    put16(2, 52);
    const char16_t key[] = u"VS_VERSION_INFO";
    std::memcpy(&block[6], key, sizeof key);
    put32(40, 0xFEEF04BD);
    put32(44, 0x00010000);
    // The high half comes first: 0x00010002 gives 1 and 2.
    put32(48, 0x00010002);  // 1.2
    put32(52, 0x00030004);  // .3.4
    return block;
}

TEST(FixedFileVersion, ReadsTheFileVersionOfTheFixedPart) {
    const std::vector<std::uint8_t> block = Block();
    EXPECT_EQ(FixedFileVersion(block.data(), block.size()), "1.2.3.4");
}

struct Damage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

class DamagedBlockTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBlockTest, GivesNoVersion) {
    std::vector<std::uint8_t> block = Block();
    GetParam().apply(block);
    EXPECT_EQ(FixedFileVersion(block.data(), block.size()), std::nullopt) << GetParam().what;
}

// The first two cases differ in what is short: resize leaves 60 bytes under a stated length of
// 100, while b[0] = 60 lowers the stated length and keeps all 100 bytes. Both end before 92, where
// the fixed part ends.
INSTANTIATE_TEST_SUITE_P(Blocks, DamagedBlockTest,
                         ::testing::Values(Damage{"cut inside the fixed part", [](auto& b) { b.resize(60); }},
                                           Damage{"a length that ends inside the fixed part",
                                                  [](auto& b) { b[0] = 60; }},
                                           Damage{"no fixed part", [](auto& b) { b[2] = 0; }},
                                           Damage{"another key", [](auto& b) { b[6] = 'X'; }},
                                           Damage{"a wrong signature", [](auto& b) { b[40] ^= 1; }},
                                           Damage{"empty", [](auto& b) { b.clear(); }}));

}  // namespace
}  // namespace mzb::refhost
