// The start without arguments on Windows (a double click): the report of the project folder
// that the diary's settings name, written into that folder and shown in the browser.
#include "commands/command_texts.h"
#include "commands/commands.h"
#include "platform/console.h"
#include "platform/file_access.h"

int runDefaultReport() {
    std::string project = diaryProjectFolder(programFolder());
    std::string output = endsWithSeparator(project) ? project + "report.html"
                                                    : project + nativeSeparator() + "report.html";
    int status = writeHtmlReport({project}, output, true);
    if (status != kExitOk && ownsConsoleAlone()) {
        printError(kMsgPressEnter);
        waitForEnter();
    }
    return status;
}
