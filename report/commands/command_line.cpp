// The command line: the help option, the Japanese labels of the help text, the messages of a
// usage error, and the run of the subcommand it names.
#include <CLI/CLI.hpp>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "platform/console.h"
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

// Flags have type size 0 and list options expect more than one item, so both may repeat and are
// left out, as are positionals.
bool takesValue(const CLI::Option* option) {
    return !option->get_positional() && option->get_type_size() > 0 && option->get_items_expected_max() == 1;
}

// An option given twice, or with an empty value: the message, or empty when there is none.
std::string optionProblem(const CLI::App& app) {
    // Needs a finished parse. count() still counts every value given, although the TakeLast policy
    // lets only the last one take effect.
    for (const CLI::Option* option : app.get_options()) {
        if (!takesValue(option) || option->count() == 0) continue;
        std::string name = option->get_name();
        if (option->count() > 1) return std::string(kMsgGivenTwice) + ": " + name;
        const std::vector<std::string>& results = option->results();
        if (!results.empty() && results.back().empty())
            return std::string(option->check_name("--output") ? kMsgEmptyOutput : kMsgEmptyValue) + ": " + name;
    }
    return "";
}

}  // namespace

// Runs before any subcommand is added, because a CLI11 subcommand takes over its parent's
// formatter and option defaults when it is created.
void configureParser(CLI::App& app) {
    auto formatter = app.get_formatter();
    formatter->label("Usage", kTextUsageLabel);
    formatter->label("OPTIONS", kTextOptionsLabel);
    formatter->label("SUBCOMMAND", kTextCommandLabel);
    formatter->label("SUBCOMMANDS", kTextCommandLabel);
    formatter->label("Positionals", kTextArgumentsLabel);
    formatter->label("REQUIRED", kTextRequiredLabel);
    formatter->column_width(34);
    // The defaults apply only to options added later, so the group is set before the help flag is
    // made.
    app.option_defaults()->group(kTextOptionsGroup);
    app.set_help_flag("-h,--help", kTextHelpOption);
}

CLI::App* addSubcommand(CLI::App& parent, const char* name, const char* description) {
    CLI::App* sub = parent.add_subcommand(name, description);
    sub->group(kTextCommandsGroup);
    // An option given twice is caught after parsing, with a message of its own.
    sub->option_defaults()->group(kTextOptionsGroup)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    sub->set_help_flag("-h,--help", kTextHelpOption);
    // Unknown words are collected in remaining() instead of raising an error, so that
    // runCommandLine can name the first one itself.
    sub->allow_extras();
    return sub;
}

int usageError(const CLI::App& app, const std::string& messageUtf8) {
    printError(messageUtf8);
    std::string command = "sthenolog-report";
    // For a subcommand the hint names it too, as in "sthenolog-report check --help"; the top-level
    // parser has no parent and gives "sthenolog-report --help".
    if (app.get_parent() != nullptr) command += " " + app.get_name();
    printError(std::string(kMsgHelpHint) + " " + command + " --help");
    return kExitUsage;
}

int runCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty() && kDefaultReportWithoutArguments) return runDefaultReport();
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

    // What follows "--" is files, also where a name starts with "-"; the parser sees the rest.
    std::vector<std::string> words = {"sthenolog-report"};
    // Only the first "--" is the mark. "check a.pjt -- -b.pjt --" gives the parser "check a.pjt"
    // and leaves "-b.pjt" and "--" as files.
    std::vector<std::string> afterMark;
    bool marked = false;
    for (const std::string& argument : arguments) {
        if (!marked && argument == "--") {
            marked = true;
            continue;
        }
        (marked ? afterMark : words).push_back(argument);
    }
    // These pointers refer into the strings of `words`, which must not grow or change until parse
    // returns. The first entry is the program name, which the parser does not take as an argument.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    try {
        // Both help requests derive from ParseError, so their handlers must come before the
        // general one, or asking for help would end as a usage error.
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        return printText(app.help()) ? kExitOk : kExitFailed;
    } catch (const CLI::CallForAllHelp&) {
        return printText(app.help("", CLI::AppFormatMode::All)) ? kExitOk : kExitFailed;
    } catch (const CLI::ParseError& error) {
        const CLI::App* selected = &app;
        // A subcommand counts as parsed once the parser has entered it, even if it failed inside,
        // so the hint can point to that command's help.
        for (const Command& command : commands) {
            if (command.app->parsed()) selected = command.app;
        }
        return usageError(*selected, parseErrorText(error));
    }

    for (const Command& command : commands) {
        if (!command.app->parsed()) continue;
        // Leftover words and option problems are reported before the command runs, so a mistyped
        // command line starts no work.
        std::vector<std::string> extras = command.app->remaining();
        if (!extras.empty()) return usageError(*command.app, std::string(kMsgUnknownArgument) + ": " + shown(extras[0]));
        std::string problem = optionProblem(*command.app);
        if (!problem.empty()) return usageError(*command.app, problem);
        // Appended after the parsed paths and before run(), which reads the list; for check, this
        // is what makes "check -- -b.pjt" pass its empty-list test.
        if (command.files != nullptr) command.files->insert(command.files->end(), afterMark.begin(), afterMark.end());
        return command.run();
    }
    // Reached only when no subcommand was parsed: a leftover word such as "foo" is named as an
    // unknown command, otherwise the whole help goes to the error output.
    std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) return usageError(app, std::string(kMsgUnknownCommand) + ": " + shown(extras[0]));
    printError(kMsgNoCommand);
    printErrorText(app.help());
    return kExitUsage;
}
