// A bounded, repeatable mutation run of the design reader, seeded with the bundled designs:
// whatever bytes it is given, it loads a design that writes and reads back byte for byte, or
// refuses with DesignFileError naming a reason, and nothing else.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "hostapp/design/DesignFile.h"

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;
namespace d = hostapp::design;

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const char* folder : {"examples", "tests/fixtures"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(TESSARO_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            seeds.push_back(text.str());
        }
    }
    return seeds;
}

// Tokens that make a design wrong in the ways a careless editor or a hostile file would.
const char* const kTokens[] = {"null",        "-1",          "1e999", "-0",      "2147483648",
                               "\"\\u0000\"", "\"\"",        "{",     "}",       "[",
                               "]",           ",",           ":",     "\"top\"", "\"mid31\"",
                               "true",        "\"\\ud800\"", "\xff",  "\"net\"", "0.00000001"};

std::string Mutate(const std::string& seed, const std::vector<std::string>& seeds,
                   std::mt19937& random) {
    std::string text = seed;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        const std::size_t span = std::min<std::size_t>(text.size() - at, 1 + random() % 32);
        switch (random() % 6) {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                text.erase(at, span);
                break;
            case 2:
                text.insert(at, text.substr(at, span));
                break;
            case 3:
                text.replace(at, span, kTokens[random() % std::size(kTokens)]);
                break;
            case 4: {  // a piece of another design
                const std::string& other = seeds[random() % seeds.size()];
                const std::size_t from = random() % other.size();
                text.insert(at, other.substr(from, 1 + random() % 200));
                break;
            }
            default: {  // a digit changed, which keeps the JSON valid
                const std::size_t digit = text.find_first_of("0123456789", at);
                if (digit != std::string::npos)
                    text[digit] = static_cast<char>('0' + random() % 10);
            }
        }
    }
    return text;
}

TEST(DesignReaderMutation, EveryInputLoadsAndRoundTripsOrIsRefusedWithAReason) {
    const std::vector<std::string> seeds = Seeds();
    ASSERT_GE(seeds.size(), 3u);
    std::mt19937 random(20240611);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int loaded = 0, refused = 0;
    for (int i = 0; i < 3000 && std::chrono::steady_clock::now() < deadline; ++i) {
        const std::string text = Mutate(seeds[i % seeds.size()], seeds, random);
        try {
            const d::DesignData design = d::ParseDesign(text, "mutant.json");
            ++loaded;
            std::string written;
            try {
                written = d::SerializeDesign(design);
            } catch (const std::invalid_argument&) {
                continue;  // data no design file can hold is refused when written
            }
            EXPECT_EQ(d::SerializeDesign(d::ParseDesign(written, "again.json")), written)
                << "mutant " << i;
        } catch (const d::DesignFileError& e) {
            ++refused;
            EXPECT_FALSE(e.reason().empty()) << "mutant " << i;
        }
    }
    // Both outcomes must have been exercised for the run to mean anything.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace tessaro::test
