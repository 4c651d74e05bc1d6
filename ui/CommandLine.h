// The game's command line: --help, --version and --desktop, the switch of the menu entry that
// makes the game work in the player's data folder instead of the directory it was started in.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quizerra {

struct CommandLine {
    enum class Action { Play, Help, Version, Usage };
    Action action = Action::Play;
    bool inDataHome = false;  // --desktop given
    // Help or version for standard output; for Usage, the error and a short usage for standard error.
    QString text;
};

// Reads the arguments, the program's own path first. Anything but -h/--help, -v/--version or
// --desktop is a Usage outcome; help and version win over --desktop.
CommandLine parseCommandLine(const QStringList& arguments);

// $XDG_DATA_HOME/quizerra, or ~/.local/share/quizerra when the variable is unset or relative.
QString dataHome();

// Makes dataHome() if it is missing and makes it the working directory, so that quizerra.ini and
// the file screens are there. False, with the working directory unchanged, when either step fails.
bool enterDataHome();

// Everything the program does before its first window: names the application (name, version,
// menu entry), reads the process's command line, prints help, version or usage, and enters the
// data folder for --desktop. Needs no display. Returns the exit status when the program must end
// now (0 after help or version, 2 after usage).
std::optional<int> prepareStart(int& argc, char** argv);

}  // namespace quizerra
