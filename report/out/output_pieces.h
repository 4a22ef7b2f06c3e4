// An output made as it goes: its bytes gather in `bytes` and are handed on in pieces of about
// 64 KB, each piece ending after a whole row, line or element of the output (so that a piece
// never ends inside a character), so that no output is ever held whole.
#ifndef STHENOLOG_REPORT_OUTPUT_PIECES_H
#define STHENOLOG_REPORT_OUTPUT_PIECES_H

#include <functional>
#include <string>

struct OutputPieces {
    std::string bytes;
    // Writes a piece; false when it could not be written.
    std::function<bool(const std::string&)> write;
    bool failed = false;  // a piece could not be written: the rest is not written
};

constexpr size_t kOutputPiece = 64 * 1024;

// Hands the gathered bytes on once they fill a piece (or whatever there is, with `all`, at
// the end of the output).
inline void passOn(OutputPieces& out, bool all = false) {
    if (out.bytes.size() < kOutputPiece && !(all && !out.bytes.empty())) return;
    if (!out.failed && out.write) out.failed = !out.write(out.bytes);
    out.bytes.clear();
}

#endif
