/*
 * Turns a command stopped by the person into a result. LaunchForPerson turns a refused action
 * escaping the launch into a noted refusal and E_FAIL. StoppedByPerson then reads what the person
 * kept to choose the exit code and print its line.
 */
#include "cli/CommandEnd.h"

#include "hostapp/text/Printable.h"

namespace cli {

using hostapp::text::Clipped;

host::Status LaunchForPerson(CommandLinePerson& person,
                             const std::function<host::Status()>& launch) {
    try {
        return launch();
    } catch (const platform::ActionRefused& refused) {
        person.NoteRefusal(refused.action, refused.reason);
        return host::E_FAIL;
    }
}

std::optional<int> StoppedByPerson(const CommandLinePerson& person, std::ostream& err) {
    // Either ends the command where it stood; the first to happen is the one there is.
    if (const auto& refused = person.Refused()) {
        err << "tessaro: action refused: " << Clipped(refused->action, 120) << ": "
            << Clipped(refused->reason, 160) << "\n";
        return ExitBadArguments;
    }
    if (const auto& unanswered = person.Unanswered()) {
        err << "no answer for: " << Clipped(*unanswered) << "\n";
        return ExitNoAnswer;
    }
    return std::nullopt;
}

}  // namespace cli
