/*
 * Runs the built programs through a shell with bad options or damaged files and checks how they
 * fail. Each row of the table is one run in a fresh folder, with its error stream written to a
 * file there. A run must end with the ordinary failure code, print exactly one line that names the
 * trouble, and leave the account file as it was.
 */
#include <algorithm>
#include <cstdlib>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/support/TempDirectory.h"

namespace {

struct Misuse {
    /// For the shell, in a folder with the file "junk" and the folder "junks" of more such files.
    std::string Command;
    // A part of the error line, enough to show which option or file is to blame.
    std::string Message;
};

// In these folders "junk" is a file, so "junk/data" and "junk/store" are paths that can be neither
// opened nor created.
const Misuse MISUSES[] = {
    {"hexfront --nonsense", "--nonsense"},
    {"hexfront --server nowhere", "HOST:PORT"},
    {"hexfront --battle 3 --players '[{'", "--players"},
    {"hexfront --data data", "no display"},
    {"SDL_VIDEODRIVER=offscreen hexfront --data junk/data", "junk/data"},
    {"SDL_VIDEODRIVER=offscreen hexfront --data data --config 9", "no configuration 9"},
    {"SDL_VIDEODRIVER=offscreen hexfront --data data --battle 999", "999"},
    {"hexfront-server", "--data"},
    {"hexfront-server --data junk/data", "junk/data"},
    {"hexfront-server --data data --tables junks", "junks/battle.cfg"},
    {"hexfront-server --data data --listen nowhere", "nowhere"},
    {"hexfront-server --data junks --port 0 --battle-port 0", "junks/accounts.db"},
    {"hexfront-sim --scene 3 --seed many", "--seed"},
    {"hexfront-sim --scene 999 --seed 1", "999"},
    {"hexfront-sim --scene 3 --seed 1 --tables junk", "junk"},
    {"hexfront-pack missing store", "missing"},
    {"hexfront-pack junks store", "Junk.template.yaml"},
    {"mkdir empty && hexfront-pack empty junk/store", "junk/store"},
};

TEST(ProgramsTest, ABadOptionOrFileGivesOneClearLineAndLosesNothing) {
    const std::string junk(200, '[');
    for (const Misuse& misuse : MISUSES) {
        // Made anew for each row, so nothing that one program leaves behind can change the next
        // result.
        const Testing::TempDirectory folder;
        for (const char* file : {"junk", "junks/battle.cfg", "junks/accounts.db", "junks/Junk.template.yaml"}) {
            folder.Write(file, junk);
        }
        // Without the display variables a client finds no screen, which one row expects. Rows that
        // need to get further set the offscreen driver for their own command. The build folder
        // comes first in PATH, so an installed copy is not run by mistake.
        const std::string script = fmt::format(
            "cd '{}' && unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER && "
            "export XDG_RUNTIME_DIR=$PWD SDL_AUDIODRIVER=dummy PATH='{}/bin':\"$PATH\" && {} >output 2>errors",
            folder.Path(), BUILD_DIRECTORY, misuse.Command);
        const int status = std::system(script.c_str());

        const std::string errors = folder.Read("errors");
        SCOPED_TRACE(misuse.Command + "\n" + errors);
        // The value is a wait status and has to be unpacked. A program killed by a signal reaches
        // the shell as 128 plus the signal's number, so a crash does not pass for an orderly
        // failure.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE);
        EXPECT_EQ(std::ranges::count(errors, '\n'), 1);
        EXPECT_NE(errors.find(misuse.Message), std::string::npos);
        // A server that cannot read the accounts must not replace them: all 200 characters have to
        // be there still.
        EXPECT_EQ(folder.Read("junks/accounts.db"), junk);
    }
}

} // namespace
