// How a command run for the person at the command line ends when the person stopped it: an
// action a form refused, or a question nobody could answer.
#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "cli/CommandLinePerson.h"
#include "host/HostTypes.h"

namespace cli {

// Runs the command. A refused action that comes through to here (rather than being caught at
// the plug-in's entry) is kept by the person as if the form had told it, and the command
// counts as failed.
host::Status LaunchForPerson(CommandLinePerson& person,
                             const std::function<host::Status()>& launch);

// The exit code when the person stopped the command, after one line on `err` saying why:
// ExitBadArguments for a refused action ("tessaro: action refused: ACTION: REASON"),
// ExitNoAnswer for an unanswered question. nullopt when the person did not stop it.
std::optional<int> StoppedByPerson(const CommandLinePerson& person, std::ostream& err);

}  // namespace cli
