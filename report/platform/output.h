// Putting a finished output where it was asked for, and opening the report in a browser.
#ifndef STHENOLOG_REPORT_OUTPUT_H
#define STHENOLOG_REPORT_OUTPUT_H

#include <string>

// Writes the bytes to the file through a temporary file and a rename; on failure prints the
// message (with the path) and returns false.
bool writeOutputFile(const std::string& path, const std::string& bytes);

// Shows the file in the default browser: xdg-open natively, the shell's "open" on Windows.
// The path goes to them as a full path and as an argument of its own, never through a
// command line that a shell would read. False (with a message) when that fails.
bool openInBrowser(const std::string& path);

#endif
