// The parts of the command line that every subcommand shares: the help option, the Japanese
// labels of the help text, and the message of a usage error.
#include <CLI/CLI.hpp>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "platform/console.h"

void configureParser(CLI::App& app) {
    auto formatter = app.get_formatter();
    formatter->label("Usage", kTextUsageLabel);
    formatter->label("OPTIONS", kTextOptionsLabel);
    formatter->label("SUBCOMMAND", kTextCommandLabel);
    formatter->label("SUBCOMMANDS", kTextCommandLabel);
    formatter->label("Positionals", kTextArgumentsLabel);
    formatter->label("REQUIRED", kTextRequiredLabel);
    formatter->column_width(34);
    app.option_defaults()->group(kTextOptionsGroup);
    app.set_help_flag("-h,--help", kTextHelpOption);
}

CLI::App* addSubcommand(CLI::App& parent, const char* name, const char* description) {
    CLI::App* sub = parent.add_subcommand(name, description);
    sub->group(kTextCommandsGroup);
    sub->option_defaults()->group(kTextOptionsGroup);
    sub->set_help_flag("-h,--help", kTextHelpOption);
    sub->allow_extras();
    return sub;
}

int usageError(const CLI::App& app, const std::string& messageUtf8) {
    printError(messageUtf8);
    std::string command = "sthenolog-report";
    if (app.get_parent() != nullptr) command += " " + app.get_name();
    printError(std::string(kMsgHelpHint) + " " + command + " --help");
    return kExitUsage;
}
