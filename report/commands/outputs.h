// Putting a finished output where it was asked for, and opening the report in a browser, with
// the message for the user when that fails.
#ifndef STHENOLOG_REPORT_OUTPUTS_H
#define STHENOLOG_REPORT_OUTPUTS_H

#include <string>
#include <vector>

#include "out/output_pieces.h"
#include "platform/file_access.h"
#include "read/diary_data.h"
#include "read/month_files.h"

// Whether an output may have this name: not that of a month file (.pjt) or a template
// (.tpl), which the diary would take for its own; false after the message.
bool outputNameAllowed(const std::string& path);
// Whether an output is none of the files read (under any of its names); false after the
// message.
bool outputApartFromInputs(const std::string& path, const Diary& diary);
// The same, without a message, over the files found before they are read.
bool outputApartFromFiles(const std::string& path, const std::vector<FoundFile>& files);

// Writes the bytes to the file through a temporary file and a rename; on failure prints the
// message (with the path) and returns false.
bool writeOutputFile(const std::string& path, const std::string& bytes);

// An output written as it goes: to a file through a temporary file and a rename, as
// writeOutputFile writes it, or to standard output (writeData).
struct StreamedOutput {
    bool toFile = false;
    OutputFile file;
    OutputPieces pieces;
};
// Opens the output; false (after the message) when the file cannot be made.
bool startOutput(const std::string& path, bool toFile, bool utf8, StreamedOutput& output);
// The same, leaving the message of a failure to reportOutputFailure, so that it can come
// after the messages of reading the files.
WriteStatus startOutputQuietly(const std::string& path, bool toFile, bool utf8, StreamedOutput& output);
void reportOutputFailure(const std::string& path, WriteStatus status);
// Hands on the last piece and puts the file in place, or removes it when `keep` is false;
// false when anything of the output could not be written (after the message for a file).
bool endOutput(StreamedOutput& output, bool keep);

// Shows the file in the default browser; false (with a message) when that fails.
bool showInBrowser(const std::string& path);

#endif
