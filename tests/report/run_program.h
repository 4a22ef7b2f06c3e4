// Runs sthenolog-report as a user would, in a process of its own, and keeps what it printed
// and its exit code.
#ifndef STHENOLOG_TESTS_REPORT_RUN_PROGRAM_H
#define STHENOLOG_TESTS_REPORT_RUN_PROGRAM_H

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // exit code; -1 when the program did not end normally
    std::string out;
    std::string err;
};

// Runs the program with the arguments in `folder` (the current folder when empty).
ProgramRun runReport(const std::vector<std::string>& arguments, const std::string& folder = "");
// Runs another program (found on PATH) the same way.
ProgramRun runCommand(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder = "");

// Starts the program with its outputs sent nowhere and returns its process id, for a test
// that stops it from outside; `awaitStop` returns how it ended: the signal that ended it, or
// 0 when it exited.
int startReport(const std::vector<std::string>& arguments, const std::string& folder);
int awaitStop(int process);

// A fresh empty folder under the test's temporary folder; removed at the end of the run.
std::string temporaryFolder(const std::string& name);

std::string readFile(const std::string& path);
bool writeBytes(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> folderNames(const std::string& folder);

#endif
