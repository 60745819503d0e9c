// A folder of its own for each test of the `tessaro` command, the program run in it, and
// readers for what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProcessRunner.h"
#include "support/TestFiles.h"

namespace tessaro::test {

namespace fs = std::filesystem;

class CommandFolder : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A copy of a file of tests/fixtures in the test's folder.
    fs::path Fixture(const std::string& name);
    // Runs `tessaro` in the folder; the option store of `run` stays in the folder unless the
    // arguments name one.
    Outcome Run(std::vector<std::string> args, const Launch& launch = {});
    // The files in the folder other than the program's standard streams, sorted.
    std::vector<std::string> FilesLeft() const;

    fs::path dir_;
};

// A folder holding a copy of two-crossed.json, the small board most command tests start from:
// two nets whose connections cross, a schematic sheet "crossed.sch" and one swap group.
class CrossedDesignFolder : public CommandFolder {
  protected:
    void SetUp() override;

    fs::path design_;
};

std::vector<std::string> Lines(const std::string& text);
// One JSON value per line.
std::vector<nlohmann::json> JsonLines(const std::string& text);

// The net of a pad ("U1-5") in a design file's board ("" for none).
std::string PadNet(const nlohmann::json& design, const std::string& ref);
std::vector<std::string> PadNets(const nlohmann::json& design,
                                 const std::vector<std::string>& refs);

// The figures of an automatic run's report, as its transcript holds them ("10,193.868").
struct Figures {
    std::string lengthFrom, lengthTo, crossingsFrom, crossingsTo;
};
Figures ReportFigures(const fs::path& transcript);

}  // namespace tessaro::test
