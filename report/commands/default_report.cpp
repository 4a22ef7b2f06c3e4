// The start without arguments on Windows (a double click): the report of the project folder
// that the diary's settings name, written into that folder and shown in the browser.
#include "commands/commands.h"
#include "platform/console.h"
#include "platform/file_access.h"
#include "report_texts.h"

#ifdef _WIN32
#include <windows.h>
#endif

int runDefaultReport() {
    std::string folder = programFolder();
    std::string project = folder + "\\project";
#ifdef _WIN32
    // The diary keeps its settings beside itself; "none" stands for the folder "project".
    char value[260] = "";
    GetPrivateProfileStringA("FOLDER", "Project", "none", value, sizeof value,
                             (folder + "\\setting.ini").c_str());
    if (std::string(value) != "none" && value[0] != '\0') project = value;
#endif
    std::string output = endsWithSeparator(project) ? project + "report.html" : project + "\\report.html";
    int status = writeHtmlReport({project}, output, true);
    if (status != kExitOk && ownsConsoleAlone()) {
        printError(ui(kMsgPressEnter));
        waitForEnter();
    }
    return status;
}
