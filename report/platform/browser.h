// Opening a file in the default browser.
#ifndef STHENOLOG_REPORT_BROWSER_H
#define STHENOLOG_REPORT_BROWSER_H

#include <string>

// Shows the file in the default browser: xdg-open natively, the shell's "open" on Windows.
// The path goes to them as a full path and as an argument of its own, never through a
// command line that a shell would read. False when that fails.
bool openInBrowser(const std::string& path);

#endif
