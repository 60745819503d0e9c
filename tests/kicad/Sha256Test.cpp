/*
 * Runs Sha256Hex over a table of messages and compares each result, as a string, with its expected
 * digest. Each case carries a name, and ByPrinted uses that name as the test's name.
 */
#include "kicad/board/Sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

// One case: a printable name, the message bytes, and the digest in lowercase hex, 64 characters.
struct Vector {
    std::string name;
    std::string message;
    std::string digest;
    // Printing only the name keeps a failure report from dumping a million-byte message.
    friend void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }
};

class Sha256Vectors : public ::testing::TestWithParam<Vector> {};

// Padding appends one 0x80 byte and an 8-byte length. So 55 bytes plus 9 fills exactly one 64-byte
// block, while 56 bytes needs a second block, and so does a full 64-byte message.
TEST_P(Sha256Vectors, GivesTheStandardDigest) {
    EXPECT_EQ(kicad::Sha256Hex(GetParam().message), GetParam().digest);
}

// The published test vectors, and lengths either side of the padding's block boundary.
INSTANTIATE_TEST_SUITE_P(
    Standard, Sha256Vectors,
    ::testing::Values(
        Vector{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        Vector{"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        Vector{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
               "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        Vector{"FourBlocks",
               "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopq"
               "klmnopqrlmnopqrsmnopqrstnopqrstu",
               "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        Vector{"MillionA", std::string(1000000, 'a'),
               "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        Vector{"FiftyFiveBytes", std::string(55, 'x'),
               "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        Vector{"FiftySixBytes", std::string(56, 'x'),
               "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        Vector{"OneBlock", std::string(64, 'x'),
               "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
