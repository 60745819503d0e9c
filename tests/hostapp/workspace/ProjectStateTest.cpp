// The states a design's project can be in, as the plug-in's precondition checks see them
// through the workspace, the project and the client.
#include <gtest/gtest.h>

#include <functional>

#include "host/Workspace.h"
#include "hostapp/HostApplication.h"
#include "platform/Platform.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using hostapp::HostApplication;
using platform::Widen;

// One project state. arrange edits the demo design before the application is built, and the flags
// give what each check in CheckCase must see.
struct ProjectCase {
    const char* name;
    std::function<void(design::DesignData&)> arrange;
    bool boardInProject;  // the board's project is not the free-documents project
    bool pcbInterface;    // that project answers IID_IPcbProject
    bool fileModified;    // its project file is open with unsaved changes
    // What DM_NeedsCompile reports before compiling; it is only checked when pcbInterface is set.
    bool needsCompile;
    bool compiledBefore;  // a compiled design before compiling
    bool compiledAfter;   // and after compiling
    friend void PrintTo(const ProjectCase& c, std::ostream* os) { *os << c.name; }
};

class ProjectStates : public testing::TestWithParam<ProjectCase> {};

// Both compile forms must leave the project in the same state.
enum class CompileForm { Plain, Extended };

// Builds the application from the arranged design, finds the board's document and its project,
// then checks the project before and after one compile in the given form.
void CheckCase(const ProjectCase& c, CompileForm form) {
    design::DesignData design = WorkspaceDemo();
    c.arrange(design);
    HostApplication app(design, kDemoFolder);
    auto* workspace = app.Workspace();
    auto* document = workspace->DM_GetDocumentFromPath(Widen(app.BoardPath()));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->DM_DocumentKind(), u"PCB");
    host::IProject* project = document->DM_Project();
    ASSERT_NE(project, nullptr);
    // A board outside any real project still has a project, the free-documents one, never nullptr.
    EXPECT_EQ(project != workspace->DM_FreeDocumentsProject(), c.boardInProject);

    host::IPcbProject* pcbProject = nullptr;
    // Asking for the PCB project interface must either succeed with a pointer or return
    // E_NOINTERFACE with the pointer left null.
    host::Status status =
        project->QueryInterface(host::IID_IPcbProject, reinterpret_cast<void**>(&pcbProject));
    EXPECT_EQ(pcbProject != nullptr, c.pcbInterface);
    EXPECT_EQ(status, c.pcbInterface ? host::S_OK : host::E_NOINTERFACE);
    if (pcbProject) {
        // The project file is looked up through the client as an open document; a document that
        // isn't found counts as not modified.
        auto* file = app.Client()->GetDocumentByPath(pcbProject->DM_ProjectFullPath());
        EXPECT_EQ(file != nullptr && file->Modified(), c.fileModified);
        EXPECT_EQ(pcbProject->DM_NeedsCompile(), c.needsCompile);
        // The pointer QueryInterface handed out is given back before compiling; a fresh one is
        // asked for afterwards.
        pcbProject->Release();
    }

    EXPECT_EQ(project->DM_DocumentFlattened() != nullptr, c.compiledBefore);
    bool compiled;
    if (form == CompileForm::Plain) {
        compiled = project->DM_Compile();
    } else {
        // errors starts true, so the check below fails if DM_CompileEx reports success without
        // also clearing errors.
        bool errors = true;
        project->DM_CompileEx(0, compiled, errors);
        EXPECT_EQ(errors, !compiled);
    }
    EXPECT_EQ(compiled, c.compiledAfter);
    EXPECT_EQ(project->DM_DocumentFlattened() != nullptr, c.compiledAfter);
    // After the compile, a project that compiled no longer needs compiling and one that failed
    // still does; this holds for stale starts as well as ready ones.
    if (c.pcbInterface) {
        host::IPcbProject* again = nullptr;
        project->QueryInterface(host::IID_IPcbProject, reinterpret_cast<void**>(&again));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->DM_NeedsCompile(), !c.compiledAfter);
        again->Release();
    }
}

TEST_P(ProjectStates, AsThePreconditionChecksSeeThem) {
    CheckCase(GetParam(), CompileForm::Plain);
}

TEST_P(ProjectStates, CompileWithTwoResultsAgrees) {
    CheckCase(GetParam(), CompileForm::Extended);
}

// The flags follow ProjectCase's field order. For example, UnsavedAndStale has a modified project
// file and no compiled design at first, yet it compiles. CompileFails starts compiled, but its
// fresh compile fails and leaves no compiled design.
const ProjectCase kProjectCases[] = {
    {"ReadyPcbProject", [](design::DesignData&) {}, true, true, false, false, true, true},
    {"NoProject", [](design::DesignData& d) { d.project.reset(); }, false, false, false, false,
     false, false},
    {"BoardIsFreeDocument", [](design::DesignData& d) { d.freeDocuments = {"DEMO.pcb"}; }, false,
     false, false, false, false, false},
    {"NonPcbProject", [](design::DesignData& d) { d.project->kind = "FPGA"; }, true, false, false,
     false, true, true},
    {"UnsavedProject", [](design::DesignData& d) { d.project->saved = false; }, true, true, true,
     false, true, true},
    {"UnsavedAndStale",
     [](design::DesignData& d) {
         d.project->saved = false;
         d.project->compiled = false;
     },
     true, true, true, true, false, true},
    {"NeedsCompilingThenCompiled", [](design::DesignData& d) { d.project->compiled = false; }, true,
     true, false, true, false, true},
    {"CompileFails", [](design::DesignData& d) { d.project->compiles = false; }, true, true, false,
     false, true, false},
    {"StaleAndCompileFails",
     [](design::DesignData& d) {
         d.project->compiled = false;
         d.project->compiles = false;
     },
     true, true, false, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Workspace, ProjectStates, testing::ValuesIn(kProjectCases), ByPrinted());

// A document named among the free documents sits in the free-documents project while the
// rest of the design stays in the real one.
TEST(FreeDocuments, OnlyTheNamedDocumentsLeaveTheProject) {
    design::DesignData design = WorkspaceDemo();
    design.freeDocuments = {"power.sch"};
    HostApplication app(design, kDemoFolder);
    auto* workspace = app.Workspace();
    // Gives nullptr for a file the workspace doesn't know, so the check on nothing.sch needs no
    // special path.
    auto projectOf = [&](const char* file) {
        auto* document = workspace->DM_GetDocumentFromPath(Widen(DemoPath(file)));
        return document ? document->DM_Project() : nullptr;
    };
    auto* freeProject = workspace->DM_FreeDocumentsProject();
    EXPECT_EQ(projectOf("power.sch"), freeProject);
    EXPECT_NE(projectOf("main.sch"), freeProject);
    EXPECT_NE(projectOf("demo.pcb"), freeProject);
    // Moving one sheet out leaves the other sheet and the board sharing one project.
    EXPECT_EQ(projectOf("main.sch"), projectOf("demo.pcb"));
    EXPECT_EQ(projectOf("nothing.sch"), nullptr);

    // The free sheet's components are no part of the compiled project.
    auto* compiled = projectOf("main.sch")->DM_DocumentFlattened();
    ASSERT_NE(compiled, nullptr);
    // C1 is the component expected from power.sch, the free sheet, so it must appear nowhere among
    // the flattened components.
    for (int i = 0; i < compiled->DM_ComponentCount(); ++i)
        EXPECT_NE(compiled->DM_Components(i)->DM_PhysicalDesignator(), u"C1");
}

TEST(FreeDocuments, WithoutProjectEveryDocumentIsFree) {
    design::DesignData design = WorkspaceDemo();
    design.project.reset();
    HostApplication app(design, kDemoFolder);
    auto* workspace = app.Workspace();
    for (const char* file : {"main.sch", "power.sch", "parts.lib", "demo.pcb"}) {
        auto* document = workspace->DM_GetDocumentFromPath(Widen(DemoPath(file)));
        ASSERT_NE(document, nullptr) << file;
        EXPECT_EQ(document->DM_Project(), workspace->DM_FreeDocumentsProject()) << file;
    }
    // Every document is free here, and the free-documents project has no flattened design.
    EXPECT_EQ(workspace->DM_FreeDocumentsProject()->DM_DocumentFlattened(), nullptr);
}

TEST(ProjectSettings, SwapPermissionsAndNamesComeFromTheDesign) {
    design::DesignData design = WorkspaceDemo();
    // The two values are allow-all and allow-where-schematic, in that order, as the next two
    // checks show.
    design.project->swapping = {true, false};
    HostApplication app(design, kDemoFolder);
    auto* project = app.Workspace()->DM_GetDocumentFromPath(Widen(app.BoardPath()))->DM_Project();
    EXPECT_TRUE(project->DM_PinSwapAllowAll());
    EXPECT_FALSE(project->DM_PinSwapAllowWhereSchematic());
    EXPECT_EQ(project->DM_ProjectFileName(), u"demo.prj");
    EXPECT_EQ(project->DM_ProjectFullPath(), Widen(DemoPath("demo.prj")));
    // The project file follows the same folder rule as every other document of the design.
    EXPECT_EQ(app.DocumentPath("demo.prj"), DemoPath("demo.prj"));
}

}  // namespace
}  // namespace tessaro::test
