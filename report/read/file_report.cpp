// Describing a month file in a line of Japanese.
#include "read/file_report.h"

#include "platform/console.h"
#include "platform/file_access.h"
#include "read/read_texts.h"
#include "texts.h"

namespace {

std::string number(long long value) { return std::to_string(value); }

std::string lineLabel(int line) { return number(line) + kTextLine; }

// A text from a file for a line of its own: cut after 80 characters, and its control
// characters shown as U+FFFD (also where the line is not printed to a terminal).
std::string printable(const std::string& utf8) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) != 0x80 && ++characters > 80) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        if (byte < 0x20 || byte == 0x7F)
            out += "\xEF\xBF\xBD";
        else
            out.push_back(static_cast<char>(byte));
    }
    return out;
}

// " (更新日時 こちら …、そちら …)".
std::string times(const MonthFile& file, const MonthFile& other) {
    return " (" + std::string(kTextModified) + " " + kTextThisFile + " " + localTimeText(file.modified) +
           kTextComma + kTextOtherFile + " " + localTimeText(other.modified) + ")";
}

const MonthData* monthOf(const Diary& diary, size_t index) {
    for (const MonthData& month : diary.months) {
        if (month.file == index) return &month;
    }
    return nullptr;
}

}  // namespace

std::string monthLabel(int32_t year, int32_t month) {
    return number(year) + kTextYear + number(month) + kTextMonth;
}

std::string describeFile(const Diary& diary, size_t index) {
    const MonthFile& file = diary.files[index];
    std::string text;
    switch (file.state) {
    case FileState::Read: {
        text = std::string(kTextFileFine) + " " + monthLabel(file.year, file.month);
        if (const MonthData* month = monthOf(diary, index)) {
            long long days = 0;
            long long lines = 0;
            for (const DayData& day : month->days) {
                if (!day.lines.empty()) ++days;
                lines += static_cast<long long>(day.lines.size());
            }
            text += " (" + std::string(kTextTrainingDays) + " " + number(days) + kTextDaysUnit +
                    kTextComma + kTextExerciseLines + " " + number(lines) +
                    kTextLinesUnit + ")";
        }
        if (file.otherFile >= 0) {
            const MonthFile& other = diary.files[static_cast<size_t>(file.otherFile)];
            text += std::string(kTextComma) + kTextSameMonthAs + " " + shown(other.path) + " " +
                    kTextOlderUsed + times(file, other);
        }
        break;
    }
    case FileState::Superseded: {
        const MonthFile& other = diary.files[static_cast<size_t>(file.otherFile)];
        text = monthLabel(file.year, file.month) + ": " + kTextSameMonthAs + " " +
               shown(other.path) + " " + kTextNewerNotUsed + times(file, other);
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
        if (file.line > 0) text += " (" + lineLabel(file.line) + ": " + kTextCountTooLarge + ")";
        break;
    case FileState::Incomplete:
        text = kTextIncomplete;
        if (file.line > 0) text += " (" + lineLabel(file.line) + kTextMissingFrom + ")";
        break;
    }
    if ((file.state == FileState::Read || file.state == FileState::Superseded) && file.cutTexts > 0) {
        text += std::string(kTextComma) + kTextCutTexts + " (" + number(file.cutTexts) +
                kTextCount + kTextComma + kTextFirstAt + " " +
                lineLabel(file.firstCutLine) + ")";
    }
    return text;
}

std::string describeFinding(PathFinding finding) {
    switch (finding) {
    case PathFinding::Found: return "";
    case PathFinding::Missing: return kMsgPathMissing;
    case PathFinding::NoMonthFile: return kMsgNoMonthFile;
    case PathFinding::Unreadable: return kMsgPathUnreadable;
    }
    return "";
}
