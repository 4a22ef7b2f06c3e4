// The subcommands of sthenolog-report. Each one registers its options on the parser and
// returns the work to run once the command line has been read; main.cpp lists them.
#ifndef STHENOLOG_REPORT_COMMANDS_H
#define STHENOLOG_REPORT_COMMANDS_H

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// Exit codes: all went well; a file could not be read or an output could not be written;
// the command line was wrong.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct Command {
    CLI::App* app = nullptr;
    std::function<int()> run;
    // Where the arguments after "--" go: the command's files, even those that start with "-".
    std::vector<std::string>* files = nullptr;
};

// The whole command line after the program's name: parses it, runs the subcommand it names
// and returns the exit code.
int runCommandLine(const std::vector<std::string>& arguments);

Command addCheckCommand(CLI::App& parent);
Command addExportCommand(CLI::App& parent);
Command addHtmlCommand(CLI::App& parent);
Command addImportCommand(CLI::App& parent);

// The help option and the Japanese labels of the help text, on the program's parser.
void configureParser(CLI::App& app);

// Shared by the commands: a subcommand with the program's help option and Japanese group
// names, and a usage error with the hint to --help.
CLI::App* addSubcommand(CLI::App& parent, const char* name, const char* description);
int usageError(const CLI::App& app, const std::string& messageUtf8);

// Reads the month files, writes the HTML report to `output` ("-" for standard output) and
// shows it when `open` is set; `withoutNotes` leaves out every memo, date note and note.
// `period` is the period the page shows first (empty: the last 12 months, or all when shorter);
// `mainLifts` the exercises whose e1RM the summary shows (empty: the default); `same` the
// --same rules, after those of the names files.
int writeHtmlReport(const std::vector<std::string>& paths, const std::string& output, bool open,
                    bool withoutNotes = false, const std::string& period = "",
                    const std::vector<std::string>& mainLifts = {},
                    const std::vector<std::string>& same = {});

// The report of the project folder, for a start without arguments on Windows: the folder
// named in setting.ini beside the program, else "project" beside it.
int runDefaultReport();

#endif
