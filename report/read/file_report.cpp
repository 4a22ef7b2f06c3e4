// Describing a month file in a line of Japanese.
#include "read/file_report.h"

#include "platform/console.h"
#include "platform/file_access.h"
#include "read/read_texts.h"
#include "texts.h"

namespace {

// Builds the Japanese one-line account of a month file, and the messages for PATH arguments that
// gave none. The public describeFile picks the core of the line from the file's state, then
// appends remarks on line ends, cut texts and cut numbers for files that were decoded. The helpers
// above it work on UTF-8 strings and change nothing in the diary; those dealing with files of the
// same month look the others up by their index in Diary::files, so the indices stored in a
// MonthFile must still match that vector.
std::string number(long long value) { return std::to_string(value); }

std::string lineLabel(int line) { return number(line) + kTextLine; }

// A text from a file for a line of its own: cut after 80 characters, and its control
// characters shown as U+FFFD (also where the line is not printed to a terminal).
std::string printable(const std::string& utf8) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(utf8[i]);
        // Counts only bytes that begin a UTF-8 character (continuation bytes are 10xxxxxx), so the
        // cut falls between characters, not inside one. A text of exactly 80 characters passes
        // whole; with 81, the first byte of the last one is replaced by the ellipsis.
        if ((byte & 0xC0) != 0x80 && ++characters > 80) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        out.push_back(static_cast<char>(byte));
    }
    return terminalText(out, false);
}

// The two forms differ in encoding as well as in length: outputPath is already UTF-8, while path
// is as the platform takes it and has to go through shown() first.
std::string nameOf(const MonthFile& file, Naming naming) {
    return naming == Naming::InOutput ? file.outputPath : shown(file.path);
}

// " (更新日時 こちら …、そちら …)", or with more than one other file each by its name.
std::string times(const Diary& diary, const MonthFile& file, const std::vector<int>& others, Naming naming) {
    std::string text = " (" + std::string(kTextModified) + " " + kTextThisFile + " " + localTimeText(file.modified);
    for (int other : others) {
        const MonthFile& that = diary.files[static_cast<size_t>(other)];
        // A single other file can be called just "the other" because the caller has already named
        // it earlier in the line; with several, each time needs its name to be attributable.
        text += std::string(kTextComma) + (others.size() == 1 ? std::string(kTextOtherFile) : nameOf(that, naming)) +
                " " + localTimeText(that.modified);
    }
    return text + ")";
}

// "a、b" of the files whose time of change is (or is not) that of `file`.
std::string namesOf(const Diary& diary, const MonthFile& file, const std::vector<int>& others, bool sameTime,
                    Naming naming) {
    std::string text;
    for (int other : others) {
        const MonthFile& that = diary.files[static_cast<size_t>(other)];
        // Called once with false and once with true, this splits the list into two parts without
        // overlap. An empty result tells the caller to leave that phrase out.
        if ((that.modified == file.modified) != sameTime) continue;
        text += (text.empty() ? "" : kTextComma) + nameOf(that, naming);
    }
    return text;
}

}  // namespace

std::string monthLabel(int32_t year, int32_t month) {
    return number(year) + kTextYear + number(month) + kTextMonth;
}

// The index must be a valid position in diary.files. The line holds no name for the file itself; a
// caller puts that in front, as gather does for its error messages.
std::string describeFile(const Diary& diary, size_t index, Naming naming) {
    const MonthFile& file = diary.files[index];
    std::string text;
    switch (file.state) {
    case FileState::Read: {
        text = std::string(kTextFileFine) + " " + monthLabel(file.year, file.month) + " (" + kTextTrainingDays + " " +
               number(file.trainingDays) + kTextDaysUnit + kTextComma + kTextExerciseLines + " " +
               number(file.exerciseLines) + kTextLinesUnit + ")";
        if (!file.supersededFiles.empty()) {
            // Files of the same month fall into two groups, since the reason they were passed over
            // differs: changed earlier, or changed at the same moment and found later. With three
            // files, one older and one of equal time beside the used one, both phrases appear,
            // followed by a single list of all times.
            std::string older = namesOf(diary, file, file.supersededFiles, false, naming);
            std::string same = namesOf(diary, file, file.supersededFiles, true, naming);
            if (!older.empty()) text += std::string(kTextComma) + kTextSameMonthAs + " " + older + " " + kTextOlderUsed;
            if (!same.empty()) text += std::string(kTextComma) + kTextSameMonthAs + " " + same + " " + kTextSameTimeUsed;
            text += times(diary, file, file.supersededFiles, naming);
        }
        break;
    }
    case FileState::Superseded: {
        // A superseded file must have otherFile set to the file that was used; the default of -1
        // would index outside the vector here.
        const MonthFile& other = diary.files[static_cast<size_t>(file.otherFile)];
        text = monthLabel(file.year, file.month) + ": " + kTextSameMonthAs + " " + nameOf(other, naming) + " " +
               (file.sameTime ? kTextSameTimeNotUsed : kTextNewerNotUsed) + times(diary, file, {file.otherFile}, naming);
        break;
    }
    case FileState::CannotOpen: text = kMsgCannotOpen; break;
    case FileState::TooLarge: text = kMsgTooLarge; break;
    case FileState::NoMemory: text = kMsgNoMemory; break;
    case FileState::NotProject:
        text = std::string(kMsgNotProject) + " (" + lineLabel(1) + ": \"" +
               printable(file.firstLine) + "\")";
        break;
    case FileState::Corrupt:
        text = kMsgCorruptProject;
        // The place is added only when a line is known: lines count from 1, so 0 means there is
        // none to show.
        if (file.line > 0) text += " (" + lineLabel(file.line) + ": " + kTextCountTooLarge + ")";
        break;
    case FileState::Incomplete:
        text = kTextIncomplete;
        if (file.line > 0) text += " (" + lineLabel(file.line) + kTextMissingFrom + ")";
        break;
    case FileState::Utf8Text: text = kTextUtf8Text; break;
    case FileState::NotMonth:
        text = std::string(kTextNotMonth) + " (" + lineLabel(file.line) + ": " + number(file.monthLineYear) + kTextYear + ")";
        break;
    }
    // This remark and the two below can all follow one another on the same line. They are limited
    // to decoded files because the fields they rest on describe the text as it was read; for any
    // other state the message above stands alone.
    if ((file.state == FileState::Read || file.state == FileState::Superseded) && file.lineEnds != LineEnds::CrLf)
        text += std::string(kTextComma) + (file.lineEnds == LineEnds::CrOnly ? kTextCrOnly : kTextLastLineOpen);
    // The count and the first line go together: firstCutLine is meaningful only when at least one
    // text was cut.
    if ((file.state == FileState::Read || file.state == FileState::Superseded) && file.cutTexts > 0) {
        text += std::string(kTextComma) + kTextCutTexts + " (" + number(file.cutTexts) +
                kTextCount + kTextComma + kTextFirstAt + " " +
                lineLabel(file.firstCutLine) + ")";
    }
    if ((file.state == FileState::Read || file.state == FileState::Superseded) && file.cutValues > 0) {
        text += std::string(kTextComma) + kTextCutValues + " (" + number(file.cutValues) +
                kTextCount + kTextComma + kTextFirstAt + " " +
                lineLabel(file.firstCutValueLine) + ")";
    }
    return text;
}

std::string describeFinding(PathFinding finding) {
    switch (finding) {
    case PathFinding::Found: return "";
    case PathFinding::Missing: return kMsgPathMissing;
    case PathFinding::NoMonthFile: return kMsgNoMonthFile;
    case PathFinding::Unreadable: return kMsgPathUnreadable;
    case PathFinding::NoAccess: return kMsgPathNoAccess;
    case PathFinding::BrokenLink: return kMsgBrokenLink;
    case PathFinding::LinkLoop: return kMsgLinkLoop;
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point out a finding added without a message.
    return "";
}
