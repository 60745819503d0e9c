/*
 * Runs one plug-in command against a design as a person at the screen would, with scripted
 * answers, picks and form actions standing in for the person. RunDesignCommand first validates
 * every argument and output target. It then wires the person, transcript, status display and
 * platform hooks, loads the plug-in, asks whether the command is offered and launches it. Last, it
 * writes the design and the SVG. Its exit code tells apart bad arguments, a failed command, a
 * refusal that left the design unchanged, and success. Every return from the command state query
 * on passes through commitTranscript, and PlatformScope undoes the platform settings on each
 * normal exit path.
 */
#include "cli/RunCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/AnnotateCommand.h"
#include "cli/CommandEnd.h"
#include "cli/CommandLinePerson.h"
#include "cli/DesignErrors.h"
#include "cli/FormActions.h"
#include "cli/FormPicture.h"
#include "cli/StatusDisplay.h"
#include "cli/Transcript.h"
#include "host/Plugin.h"
#include "hostapp/HostApplication.h"
#include "hostapp/annotate/BackAnnotation.h"
#include "hostapp/board/Board.h"
#include "hostapp/design/DesignFile.h"
#include "hostapp/files/OutputFile.h"
#include "hostapp/render/SvgRenderer.h"
#include "hostapp/text/Printable.h"
#include "platform/Person.h"
#include "platform/Platform.h"

namespace cli {
namespace {

using hostapp::text::Clipped;
using hostapp::text::Printable;

// Created under LocalMachine only for `--test-mode`, and deleted when the run ends only if this
// run created it.
constexpr const char* TestModeKey = "\\Software\\Zentrel\\TestMode";

// Whatever the run set on the platform is undone when it ends, however it ends.
struct PlatformScope {
    // Set only when the key did not exist before the run, so a key that was already there is left
    // in place.
    bool createdTestModeKey = false;
    // Runs on every return from RunDesignCommand after the scope is made, but not after std::_Exit
    // in the exit handler.
    ~PlatformScope() {
        platform::SetCurrentPerson(nullptr);
        platform::SetExitHandler(nullptr);
        platform::SetQueueObserver(nullptr);
        platform::SetFixedRandomSeed(std::nullopt);
        if (createdTestModeKey)
            platform::RegistryDeleteKey(platform::RegistryRoot::LocalMachine, TestModeKey);
    }
};

// Eight uppercase hex digits with a "0x" prefix, e.g. 0x80004005. Sixteen bytes hold those ten
// characters and the terminator.
std::string HexStatus(host::Status status) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
    return text;
}

// Checks every --pick against the design before anything runs, and converts points to board
// units: a pick the design cannot have is a bad argument, not a surprise halfway through.
bool ResolvePicks(const RunOptions& options, hostapp::HostApplication& app,
                  std::vector<Pick>& picks, std::ostream& err) {
    // The snapshot is taken on the first point pick and reused for later ones. Runs without point
    // picks never take it.
    std::optional<hostapp::design::Unit> unit;  // the design file's, asked only when needed
    for (const auto& ref : options.picks) {
        // A pad pick keeps an empty point; its position is looked up through the callback given to
        // CommandLinePerson when the pick is answered.
        Pick pick{ref, {}};
        if (ref.kind == PickRef::Kind::Point) {
            if (!unit) unit = app.Snapshot().unit;
            try {
                // ToInternal throws for a coordinate the internal range cannot hold, which is
                // reported as lying outside the board's range.
                pick.point = {hostapp::design::ToInternal(ref.x, *unit),
                              hostapp::design::ToInternal(ref.y, *unit)};
            } catch (const std::exception&) {
                err << "tessaro: --pick " << Clipped(ref.text)
                    << ": the point lies outside the board's "
                    << "range\n";
                return false;
            }
        } else if (ref.kind == PickRef::Kind::Pad) {
            auto* board = app.GetBoard();
            // Without a board, every pad pick fails here.
            if (!board || !board->FindPadByRef(ref.text)) {
                err << "tessaro: --pick " << Clipped(ref.text) << ": the board has no such pad\n";
                return false;
            }
        }
        // Picks keep the order in which `--pick` was given.
        picks.push_back(pick);
    }
    return true;
}

}  // namespace

int RunDesignCommand(const RunOptions& options, const Environment& env, std::ostream& err) {
    // Declared before the application: the host may still report while it closes.
    std::unique_ptr<hostapp::files::OutputFile> transcriptFile;
    // With a null stream every transcript line is dropped, which is the case until `--transcript`
    // opens a file.
    Transcript transcript(nullptr);
    std::unique_ptr<FormPictures> pictures;
    StatusDisplay display(env.liveStatus);
    std::unique_ptr<CommandLinePerson> person;
    std::unique_ptr<hostapp::HostApplication> app;
    // Declared after `app`, so it is destroyed before it, since locals are destroyed in reverse
    // order of declaration.
    std::unique_ptr<hostapp::LoadedPlugin> plugin;  // released before the application

    app = OpenDesign(options.designPath, options.maxDesignSize, err);
    if (!app) return ExitBadArguments;

    // Everything the arguments name must exist before the command runs.
    if (!options.svgPath.empty() && !app->GetBoard()) {
        err << "tessaro: --svg: " << Printable(options.designPath) << " has no board\n";
        return ExitBadArguments;
    }
    std::vector<Pick> picks;
    if (!ResolvePicks(options, *app, picks, err)) return ExitBadArguments;
    std::vector<std::string> formActions;
    try {
        // CollectActions reports a malformed action source with std::invalid_argument.
        formActions = CollectActions(options.actionSources);
    } catch (const std::invalid_argument& e) {
        err << "tessaro: " << e.what() << "\n";
        return ExitBadArguments;
    }
    // A script is read, never written over by an output of the same run.
    for (const ActionSource& source : options.actionSources)
        if (source.kind == ActionSource::Kind::Script) hostapp::files::ProtectInput(source.text);
    // An empty document name means the default document; the message then reads "has no document
    // to run from".
    host::IServerDocumentView* view = app->OpenView(options.document);
    if (!view) {
        err << "tessaro: " << Printable(options.designPath) << " has no document "
            << (options.document.empty() ? std::string("to run from") : Clipped(options.document))
            << "\n";
        return ExitBadArguments;
    }
    std::string optionsPath =
        options.optionsPath.empty() ? DefaultOptionsPath() : options.optionsPath;
    if (!optionsPath.empty()) {
        std::error_code ec;  // a folder that cannot be made shows when the store is written
        // Only the parent folder is made. The error code is ignored here, and a failure shows
        // later when the store is written.
        std::filesystem::create_directories(std::filesystem::path(optionsPath).parent_path(), ec);
        hostapp::files::ProtectInput(optionsPath);
        try {
            app->SetOptionStoreFile(optionsPath);
        } catch (const std::exception& e) {
            err << "tessaro: " << Clipped(e.what(), 240) << "\n";
            return ExitBadArguments;
        }
    }

    // Every output is checked before the command runs: a refused one costs nothing.
    try {
        // Only targets that are given are checked. The checks come before the command, so a
        // refused target costs no run.
        for (const std::string* target : {&options.outputPath, &options.svgPath})
            if (!target->empty()) hostapp::files::CheckOutputTarget(*target);
        if (!options.transcriptPath.empty()) {
            // The transcript file is opened now; what ends up in it is settled by CommitOutput
            // through commitTranscript.
            transcriptFile = std::make_unique<hostapp::files::OutputFile>(options.transcriptPath);
            transcript = Transcript(&transcriptFile->Stream());
        }
        if (!options.formSvgFolder.empty()) {
            // create_directories throws filesystem_error, caught below. A path that already names
            // a file passes it and is then caught by the is_directory test.
            std::filesystem::create_directories(options.formSvgFolder);
            if (!std::filesystem::is_directory(options.formSvgFolder))
                throw hostapp::files::OutputError(options.formSvgFolder, "not a folder");
            pictures = std::make_unique<FormPictures>(options.formSvgFolder);
        }
    } catch (const std::filesystem::filesystem_error& e) {
        err << "tessaro: --form-svg " << Printable(options.formSvgFolder) << ": "
            << Clipped(e.code().message()) << "\n";
        return ExitBadArguments;
    } catch (const std::exception& e) {
        return ReportOutputError(e, err);
    }
    // The transcript records what happened however the command ended.
    auto commitTranscript = [&transcriptFile, &err](int code) {
        return CommitOutput(transcriptFile, code, err);
    };

    hostapp::Board* board = app->GetBoard();
    Terminal terminal = env.terminal;
    // The live status display is finished before the terminal asks anything.
    terminal.beforeAsking = [&display] { display.Finish(); };
    person = std::make_unique<CommandLinePerson>(
        options.answers, options.defaultAnswer, std::move(picks),
        [board](const std::string& ref) -> std::optional<platform::BoardPoint> {
            host::IPCB_Pad* pad = board ? board->FindPadByRef(ref) : nullptr;
            if (!pad) return std::nullopt;
            return platform::BoardPoint{pad->X(), pad->Y()};
        },
        terminal);
    bool errorShown = false;
    // Every interaction is recorded; an error dialog also marks the run so that a refusal can be
    // told apart later.
    person->SetRecorder([&transcript, &errorShown](const platform::Interaction& i) {
        if (i.kind == platform::Interaction::Kind::Dialog &&
            i.dialog.kind == platform::DialogKind::Error)
            errorShown = true;
        transcript.Add(i);
    });
    person->SetFormActions(std::move(formActions));
    // Form events go to the transcript and, with `--form-svg`, to a picture as well.
    person->SetFormWatcher([&transcript, &pictures](const FormEvent& event) {
        transcript.AddFormEvent(event);
        if (pictures) pictures->Add(event);
    });
    app->OnMessage([&transcript](const hostapp::MessageEntry& m) { transcript.AddMessage(m); });
    // Status texts feed both the transcript and the live display.
    app->OnStatus([&transcript, &display](int code, const std::string& text) {
        transcript.AddStatus(code, text);
        display.Update(code, text);
    });

    // Declared after the person, so it is destroyed first, and the current person is cleared
    // before the person object goes away.
    PlatformScope scope;
    platform::SetCurrentPerson(person.get());
    if (options.testMode) {
        scope.createdTestModeKey =
            !platform::RegistryKeyExists(platform::RegistryRoot::LocalMachine, TestModeKey);
        platform::RegistryCreateKey(platform::RegistryRoot::LocalMachine, TestModeKey);
    }
    if (options.seed) platform::SetFixedRandomSeed(*options.seed);
    if (options.escapeAfter) {
        // The key is down once the queue has been looked at N times: the next look sees it.
        const std::uint64_t pressAt = *options.escapeAfter + 1;
        platform::SetQueueObserver([pressAt](std::uint64_t looks) {
            if (looks == pressAt)
                platform::PostMessage(0, platform::WM_KEYDOWN, platform::VK_ESCAPE);
        });
    }
    // The plug-in ends the process itself when test mode stops a dialog: the transcript and
    // what the plug-in printed are kept, the design is not written, nothing else runs.
    platform::SetExitHandler([&commitTranscript, &display](int code) {
        code = commitTranscript(code);
        display.Finish();
        platform::StandardOutput().flush();
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(code);
    });

    try {
        // A plug-in that cannot be loaded counts as a bad argument rather than a failed command.
        plugin = app->LoadPlugin(env.pluginPath);
    } catch (const std::exception& e) {
        err << "tessaro: " << Clipped(e.what(), 240) << "\n";
        return ExitBadArguments;
    }
    host::ICommandLauncher* launcher = plugin->Launcher();
    if (!launcher) {
        err << "tessaro: the plug-in offers no command launcher\n";
        return ExitCommandFailed;
    }
    // What the design was, to tell a refusal from a command that changed something.
    const std::string before = hostapp::design::SerializeDesign(app->Snapshot());

    // These start as false, so a state the launcher does not set counts as hidden.
    std::int32_t enabled = host::HostFalse, checked = host::HostFalse, visible = host::HostFalse;
    char caption[host::CheckTextSize] = {};
    char image[host::CheckTextSize] = {};
    host::Status status =
        launcher->GetCommandState(options.command.c_str(), options.parameters.c_str(), view,
                                  &enabled, &checked, &visible, caption, image);
    // A command that is disabled or invisible is not offered. `--force` launches it anyway, and a
    // failed state query skips this check and is reported as a failure below.
    const bool hidden = enabled == host::HostFalse || visible == host::HostFalse;
    if (!host::Failed(status) && hidden && !options.force) {
        display.Finish();
        err << "tessaro: " << options.command << " is not offered from this document\n";
        return commitTranscript(ExitBadArguments);
    }
    // Injected faults count the calls of the command's own run.
    for (const FaultRule& fault : options.faults)
        app->Faults().FailOn(fault.operation, fault.onCall);
    if (!host::Failed(status))
        status = LaunchForPerson(*person, [&] {
            return launcher->LaunchCommand(options.command.c_str(), options.parameters.c_str(), 0,
                                           view);
        });
    display.Finish();

    // A stop by the person takes precedence over every later check, including a failed status.
    if (auto stopped = StoppedByPerson(*person, err)) return commitTranscript(*stopped);
    // The transcript is committed first, and the exit code comes from the picture failure.
    if (pictures && pictures->Failure()) {
        commitTranscript(ExitBadArguments);
        return ReportOutputError(*pictures->Failure(), err);
    }
    if (host::Failed(status)) {
        err << "tessaro: " << options.command << " failed: ";
        if (const auto& failure = app->Faults().LastFailure())
            err << "host operation " << failure->operation << " failed with status "
                << HexStatus(failure->status) << ", the command returned " << HexStatus(status)
                << "\n";
        else
            err << "the command returned status " << HexStatus(status) << "\n";
        return commitTranscript(ExitCommandFailed);
    }

    hostapp::design::DesignData after = app->Snapshot();
    // A refusal needs both an error dialog and an unchanged serialization. An error dialog with a
    // changed design still writes its outputs and ends as ExitRan.
    if (errorShown && hostapp::design::SerializeDesign(after) == before) {
        err << "tessaro: " << options.command << " refused, the design is unchanged\n";
        return commitTranscript(ExitRefused);
    }
    // Back annotation is printed to standard output, not to `err`.
    if (options.annotate) PrintPinNetChanges(hostapp::BackAnnotate(after), std::cout);

    try {
        if (!options.outputPath.empty())
            hostapp::design::WriteDesignFile(after, options.outputPath);
        // Here `board` cannot be null: a given `--svg` was refused earlier for a design without a
        // board.
        if (!options.svgPath.empty())
            hostapp::WriteBoardSvg(*board, options.svgPath,
                                   std::filesystem::path(options.designPath).filename().string() +
                                       ": " + options.command);
    } catch (const std::exception& e) {
        // The transcript's own exit code is dropped in favour of the output error's.
        commitTranscript(ExitBadArguments);
        return ReportOutputError(e, err);
    }
    return commitTranscript(ExitRan);
}

}  // namespace cli
