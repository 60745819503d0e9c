// The option store: groups of keys, kept in memory or persisted to a small JSON file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/Client.h"
#include "hostapp/HostApplication.h"
#include "support/DesignBuilder.h"

namespace tessaro::test {
namespace {

using hostapp::HostApplication;

// Each test gets its own folder, named after the process id and the test's name, so no two tests
// share an options file; TearDown removes the folder.
class OptionStoreFile : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tessaro-options-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "options.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Reads the whole options file as text. If the file is missing, the stream yields nothing and
    // the result is empty.
    std::string ReadFile() const {
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(OptionStoreFile, WrittenValuesSurviveTheApplication) {
    {
        HostApplication app(WorkspaceDemo(), kDemoFolder);
        app.SetOptionStoreFile(path_);
        auto* store = app.Client()->GetOptionStore();
        store->WriteString(u"Tessaro", u"ShowAllPins", u"True");
        store->WriteString(u"Tessaro", u"Width", u"640");
        // The second write to the same key replaces the first, so the file must hold 800 and not
        // 640.
        store->WriteString(u"Tessaro", u"Width", u"800");
    }
    // The file is read after the first application is destroyed, so what it holds is what was
    // saved.
    auto json = nlohmann::json::parse(ReadFile());
    EXPECT_EQ(json["Tessaro"]["Width"], "800");

    // A new application given the same file must see the earlier values through its store.
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    app.SetOptionStoreFile(path_);
    auto* store = app.Client()->GetOptionStore();
    EXPECT_EQ(store->ReadString(u"Tessaro", u"ShowAllPins", u"False"), u"True");
    EXPECT_EQ(store->ReadString(u"TESSARO", u"width", u""), u"800");  // names ignore case
    // A missing key and a missing group both give back the default the caller passed.
    EXPECT_EQ(store->ReadString(u"Tessaro", u"Missing", u"default"), u"default");
    EXPECT_EQ(store->ReadString(u"Other", u"Width", u"none"), u"none");
}

TEST_F(OptionStoreFile, WithoutFileValuesStayInMemory) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    auto* store = app.Client()->GetOptionStore();
    store->WriteString(u"Tessaro", u"Key", u"Value");
    EXPECT_EQ(store->ReadString(u"Tessaro", u"Key", u""), u"Value");
    // With no file named, writes stay in memory and nothing is created on disk.
    EXPECT_FALSE(std::filesystem::exists(path_));
    // Naming a file later keeps what was written and saves from then on.
    app.SetOptionStoreFile(path_);
    store->WriteString(u"Tessaro", u"Other", u"2");
    auto json = nlohmann::json::parse(ReadFile());
    EXPECT_EQ(json["Tessaro"]["Key"], "Value");
    EXPECT_EQ(json["Tessaro"]["Other"], "2");
}

TEST_F(OptionStoreFile, UnreadableFileIsReportedAndLeftAlone) {
    // Each text fails in its own way: broken syntax, an array at the top level, a number where a
    // string value belongs, and a group that is a string rather than an object.
    const char* bad[] = {"{not json", "[1, 2]", "{\"Tessaro\": {\"Width\": 800}}",
                         "{\"Tessaro\": \"flat\"}"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        {
            std::ofstream out(path_);
            out << text;
        }
        HostApplication app(WorkspaceDemo(), kDemoFolder);
        try {
            app.SetOptionStoreFile(path_);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The error must name the file's path so the user can find the bad file.
            EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
        }
        // A write after the failed load must not save over the bad file: its bytes stay exactly as
        // they were.
        app.Client()->GetOptionStore()->WriteString(u"Tessaro", u"Width", u"1");
        EXPECT_EQ(ReadFile(), text);
    }
}

}  // namespace
}  // namespace tessaro::test
