// What the program says and prints. Every text is built in UTF-8; natively it is written as
// it stands, on Windows a console gets it as Unicode and a redirected stream in the console's
// code page (the ANSI code page, CP932 on a Japanese system, when there is no console).
#ifndef STHENOLOG_REPORT_CONSOLE_H
#define STHENOLOG_REPORT_CONSOLE_H

#include <string>
#include <vector>

// Puts standard output and standard error into binary mode (Windows), so that the bytes of
// an export reach a pipe or file unchanged.
void initConsole();

// The command line's arguments after the program's name: on Windows from the wide-character
// command line in UTF-8, natively as given.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// The UTF-8 form of a path or an argument as the program holds it (UTF-8 on Windows, native
// bytes otherwise), with every byte that is not part of valid UTF-8 as U+FFFD.
std::string shown(const std::string& path);

// A text for a terminal: control characters (C0, DEL and C1) and the characters that turn
// the direction of text (U+202A..U+202E, U+2066..U+2069) become U+FFFD, so that no name
// from a file can steer the terminal or disguise itself; line breaks stay when
// `keepLineBreaks` is set.
std::string terminalText(const std::string& utf8, bool keepLineBreaks);

// A message line to standard error and a line of text to standard output; the line break
// is added (CR LF on Windows), and the line is made terminalText.
void printError(const std::string& utf8);
bool printLine(const std::string& utf8);
// Text of several lines to standard output or standard error (help texts), line breaks as
// "\n", the rest made terminalText.
bool printText(const std::string& utf8);
void printErrorText(const std::string& utf8);

// True once a write to standard output failed (a closed pipe, a full disk), so that the run
// says so and ends with exit code 1.
bool standardOutputFailed();

// Data for standard output (an export without -o): the bytes unchanged, except that a
// Windows console shows the text itself (its encoding given by `utf8`). False when the
// output cannot be written (a closed pipe, a full disk).
bool writeData(const std::string& bytes, bool utf8);

// Whether a start without arguments writes and shows the report of the diary's project
// folder: on Windows, where that is how a double click on the program starts it.
#ifdef _WIN32
constexpr bool kDefaultReportWithoutArguments = true;
#else
constexpr bool kDefaultReportWithoutArguments = false;
#endif

// True when this process is the only one on its console (a program started by a double
// click, whose window closes when it ends).
bool ownsConsoleAlone();
// Waits for the Enter key, so that the user can read the messages first.
void waitForEnter();

#endif
