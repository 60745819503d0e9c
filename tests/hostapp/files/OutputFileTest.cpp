// The one file writer: what it refuses, what it keeps of the file it replaces, and that a
// write that fails or is abandoned leaves the target as it was with no temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostapp/files/OutputFile.h"

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;
using hostapp::files::OutputError;
using hostapp::files::OutputFile;
using hostapp::files::WriteOutputFile;

// Reads the whole file as bytes. When nothing can be opened, it yields an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory is named from the process id and the test name, so each test starts in its
        // own empty folder. remove_all clears anything left by an earlier run with the same name.
        dir_ = fs::temp_directory_path() /
               ("tessaro-output-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        hostapp::files::ForgetInputs();
        fs::remove_all(dir_);
    }
    // Counts only the top level of dir_. Tests compare it before and after a write to prove no
    // temporary file was left behind.
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
};

// A symlink, a hard link and a path through "." all reach the protected input and must be refused
// as "input". A fifo, a folder and /dev/null are refused as not regular files. A missing parent
// folder gives the system's "No such file" text. Afterwards the input is unchanged and no entry
// was added.
TEST_F(OutputFileTest, RefusesInputsAndWhatIsNotARegularFile) {
    const fs::path input = dir_ / "in.json";
    std::ofstream(input) << "input";
    fs::create_symlink(input, dir_ / "link");
    fs::create_hard_link(input, dir_ / "hard");
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    hostapp::files::ProtectInput(input.string());
    struct Case {
        std::string target, reason;
    };
    const Case cases[] = {{input.string(), "input"},
                          {(dir_ / "link").string(), "input"},
                          {(dir_ / "hard").string(), "input"},
                          {(dir_ / "." / "in.json").string(), "input"},
                          {(dir_ / "fifo").string(), "not a regular file"},
                          {(dir_ / "folder").string(), "not a regular file"},
                          {"/dev/null", "not a regular file"},
                          {(dir_ / "nowhere" / "x").string(), "No such file"}};
    const std::size_t before = Entries();
    for (const Case& c : cases) {
        try {
            WriteOutputFile(c.target, "new");
            ADD_FAILURE() << c.target << " was written";
        } catch (const OutputError& e) {
            EXPECT_EQ(e.file(), c.target);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
    EXPECT_EQ(Read(input), "input");
    EXPECT_EQ(Entries(), before);
    // The one input an output may rewrite is the one it names.
    WriteOutputFile(input.string(), "store", input.string());
    EXPECT_EQ(Read(input), "store");
}

// The link targets are relative, so they resolve inside dir_. Writing through the dangling link
// creates "made". Four entries means real, link, dangling and made, with no temporary file left.
TEST_F(OutputFileTest, ReplacesThroughALinkAndKeepsThePermissions) {
    const fs::path real = dir_ / "real", link = dir_ / "link", dangling = dir_ / "dangling";
    std::ofstream(real) << "old";
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    fs::create_symlink("real", link);
    fs::create_symlink("made", dangling);

    WriteOutputFile(link.string(), "new");
    WriteOutputFile(dangling.string(), "made through");

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "new");
    struct stat st {};
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Read(dir_ / "made"), "made through");
    EXPECT_EQ(Entries(), 4u) << "no temporary file is left";
}

TEST_F(OutputFileTest, NothingIsReplacedUntilCommitAndAnAbandonedOutputLeavesNoTrace) {
    const fs::path target = dir_ / "t";
    std::ofstream(target) << "old";
    {
        // While the output is open, the flushed text sits in a second entry and the target still
        // holds "old". Leaving the scope without Commit removes that entry.
        OutputFile file(target.string());
        file.Stream() << "half";
        file.Stream().flush();
        EXPECT_EQ(Read(target), "old");
        EXPECT_EQ(Entries(), 2u);
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(), 1u);
    OutputFile file(target.string());
    file.Stream() << "whole";
    file.Commit();
    EXPECT_EQ(Read(target), "whole");
    // An OutputFile commits once; a second Commit throws logic_error.
    EXPECT_THROW(file.Commit(), std::logic_error);
}

TEST_F(OutputFileTest, AFailedWriteRaisesAndLeavesTheTargetAsItWas) {
    const fs::path target = dir_ / "t";
    std::ofstream(target) << "old";
    // A file size limit stands in for a full disk: writes beyond it fail with EFBIG.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default, writing past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process.
    // Ignoring it makes the write fail with EFBIG instead. The 1 MiB text is far past the
    // 1000-byte limit.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    try {
        WriteOutputFile(target.string(), std::string(1 << 20, 'x'));
    } catch (const OutputError& e) {
        reason = e.reason();
    }
    // The old limit and signal handler come back before any EXPECT, so later tests and gtest's own
    // output are not held to 1000 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(OutputFileTest, AnInterruptRemovesTheTemporaryFile) {
    const fs::path target = dir_ / "t";
    for (int signal : {SIGINT, SIGTERM}) {
        // Each signal is raised in a forked child, so the test process survives. _exit(0) runs
        // only if the signal did not end the child.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OutputFile file(target.string());
            file.Stream() << "partial";
            file.Stream().flush();
            raise(signal);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        // The target never existed, so zero entries means the handler removed the temporary file
        // before the child died.
        EXPECT_EQ(Entries(), 0u);
    }
}

}  // namespace
}  // namespace tessaro::test
