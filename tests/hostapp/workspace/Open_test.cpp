// Opening a design file: documents get their full paths in the file's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host/Workspace.h"
#include "hostapp/HostApplication.h"
#include "hostapp/design/DesignFile.h"
#include "platform/Platform.h"
#include "support/SmallDesign.h"

namespace workspace_test {
namespace {

using hostapp::HostApplication;
using platform::Widen;

TEST(OpenDesignFile, DocumentsLiveInTheFilesFolder) {
    // The folder name carries the process id, so test processes running side by side don't share a
    // folder.
    auto folder =
        std::filesystem::temp_directory_path() / ("tessaro-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "demo.json").string();
    hostapp::design::WriteDesignFile(SmallDesign(), file);

    // Open reads the file and places every document in the file's own folder. The expected paths
    // are therefore built from absolute(folder).
    auto app = HostApplication::Open(file);
    const std::string sheet = (std::filesystem::absolute(folder) / "main.sch").string();
    EXPECT_EQ(app->DocumentPath("main.sch"), sheet);
    EXPECT_EQ(app->BoardPath(), (std::filesystem::absolute(folder) / "demo.pcb").string());
    auto* document = app->Workspace()->DM_GetDocumentFromPath(Widen(sheet));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->DM_FullPath(), Widen(sheet));
    EXPECT_NE(app->GetBoard(), nullptr);
    // A file name the design doesn't contain gives an empty path, not an exception.
    EXPECT_EQ(app->DocumentPath("unknown.sch"), "");

    // The design as opened is the design as read.
    auto again = app->Snapshot();
    // Comparing serialized text shows that opening neither added nor lost anything compared with
    // reading the same file directly.
    EXPECT_EQ(hostapp::design::SerializeDesign(again),
              hostapp::design::SerializeDesign(hostapp::design::ReadDesignFile(file)));
    app.reset();
    std::filesystem::remove_all(folder);
}

TEST(OpenDesignFile, UnreadableFileRaisesTheReadersError) {
    // A file in a missing folder makes the reader's DesignFileError come out of Open as that same
    // type.
    EXPECT_THROW(HostApplication::Open("/nonexistent/folder/design.json"),
                 hostapp::design::DesignFileError);
}

}  // namespace
}  // namespace workspace_test
