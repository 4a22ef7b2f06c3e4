// sthenolog-report: the progress report, the checker and the export over a folder of month
// files. The command line is read and handed to the subcommand it names.
#include <new>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "platform/console.h"
#include "platform/interruption.h"
#include "platform/text_convert.h"
#include "texts.h"

int main(int argc, char** argv) {
    initConsole();
    installInterruptionCleanup();
    if (!textConversionAvailable()) {
        printError("CP932 <-> UTF-8 conversion is not available on this system.");
        return kExitFailed;
    }
    int status = kExitFailed;
    try {
        status = runCommandLine(commandLineArguments(argc, argv));
    } catch (const std::bad_alloc&) {
        printError(kMsgNoMemory);
        return kExitFailed;
    }
    if (standardOutputFailed()) {
        printError(kMsgStandardOutputFailed);
        if (status == kExitOk) status = kExitFailed;
    }
    return status;
}
