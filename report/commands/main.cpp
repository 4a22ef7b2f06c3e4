// sthenolog-report: the progress report, the checker and the export over a folder of month
// files. The command line is read here and handed to the subcommand it names.
#include <CLI/CLI.hpp>

#include <new>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "platform/console.h"
#include "platform/text_convert.h"
#include "texts.h"

namespace {

// The Japanese message for a command line the parser refused.
std::string parseErrorText(const CLI::ParseError& error) {
    std::string name = error.get_name();
    std::string detail = shown(error.what());
    if (name == "ArgumentMismatch") return std::string(kMsgMissingValue) + " (" + detail + ")";
    if (name == "ExtrasError") return std::string(kMsgUnknownArgument) + " (" + detail + ")";
    return std::string(kMsgBadCommandLine) + " (" + detail + ")";
}

int run(int argc, char** argv) {
    if (argc <= 1 && kDefaultReportWithoutArguments) return runDefaultReport();
    CLI::App app(kTextProgramDescription, "sthenolog-report");
    configureParser(app);
    app.allow_extras();

    std::vector<Command> commands = {
        addCheckCommand(app),
        addExportCommand(app),
        addHtmlCommand(app),
        addImportCommand(app),
        // Further subcommands are added here.
    };

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return printText(app.help()) ? kExitOk : kExitFailed;
    } catch (const CLI::CallForAllHelp&) {
        return printText(app.help("", CLI::AppFormatMode::All)) ? kExitOk : kExitFailed;
    } catch (const CLI::ParseError& error) {
        const CLI::App* selected = &app;
        for (const Command& command : commands) {
            if (command.app->parsed()) selected = command.app;
        }
        return usageError(*selected, parseErrorText(error));
    }

    for (const Command& command : commands) {
        if (!command.app->parsed()) continue;
        std::vector<std::string> extras = command.app->remaining();
        if (!extras.empty()) return usageError(*command.app, std::string(kMsgUnknownArgument) + ": " + shown(extras[0]));
        return command.run();
    }
    std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) return usageError(app, std::string(kMsgUnknownCommand) + ": " + shown(extras[0]));
    printError(kMsgNoCommand);
    printError(app.help());
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    initConsole();
    if (!textConversionAvailable()) {
        printError("CP932 <-> UTF-8 conversion is not available on this system.");
        return kExitFailed;
    }
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        printError(kMsgNoMemory);
        return kExitFailed;
    }
}
