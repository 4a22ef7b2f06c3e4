// The fixture folder of the report's tests: a few months of a diary written with the diary's
// own encoder (with conflicts, Japanese texts that stress the conversion, every catalog name
// and every kind of line the numbers treat apart), damaged files beside them, and the test's
// own account of what the report must find in them, worked out here without the program.
#ifndef STHENOLOG_TESTS_REPORT_FIXTURE_DIARY_H
#define STHENOLOG_TESTS_REPORT_FIXTURE_DIARY_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The CP932 bytes of a UTF-8 text by the C library's iconv, apart from the report's own
// converter; a character CP932 lacks ends the test program.
std::string cp932Of(const std::string& utf8);

// A text twice: as the diary's CP932 bytes and as UTF-8.
struct Text {
    std::string cp932;
    std::string utf8;
};
inline Text fixtureText(const char* utf8) { return Text{cp932Of(utf8), utf8}; }
#define FIXTURE_TEXT(literal) fixtureText(literal)

struct FixtureLine {
    int32_t number;
    Text name;
    int bodyPart;  // as stored (0..255)
    int weight;
    int reps;
    int sets;
    Text note;
};

struct FixtureDay {
    int day;  // 1-based
    int height, weight, bodyFat;
    int intensity;
    int targets;  // as stored (16-bit signed)
    int calories, protein, carbohydrate, fat;
    int condition, supplements;
    Text memo;  // line breaks as CR LF
    Text dateNote;
    std::vector<FixtureLine> lines;
};

struct FixtureMonth {
    std::string file;  // below the fixture folder, "/" between names
    int year, month;
    int height, weight, bodyFat;  // the start values of the days not listed
    int64_t modified;             // seconds since 1970
    std::vector<FixtureDay> days;
    bool used;  // false: another file of the same month is newer
};

struct FixtureBadFile {
    std::string file;
    std::string bytes;
    std::string state;  // the JSON export's status for it
    int line;           // the line the report names, 0 for none
};

std::vector<FixtureMonth> fixtureMonths();
// The bytes of a month as the diary writes them.
std::string encodeFixtureMonth(const FixtureMonth& month);
// A line without a note.
FixtureLine lifted(int number, const char* name, int part, int weight, int reps, int sets);
// A month of start values with one training day, for tests that need some month file.
FixtureMonth simpleMonth(int year, int month, int weight);
// The largest month the diary can hold: on every day 10,000 lines of 65535 kg x 65535 x 65535
// (body part 3), whose sums pass 64 bits; or as many such lines as `lines` a day.
FixtureMonth largestMonth(int year, int month, int lines = 10000);
std::vector<FixtureBadFile> fixtureBadFiles();

// Writes the whole folder (created if needed); false when a file cannot be written.
bool writeFixtureFolder(const std::string& folder);

// The files below the folder in the order the report names them (by name, folders where
// their names come), with "/" between the names.
std::vector<std::string> fixtureFileOrder();

// ---- What the report must find, worked out by the test ----

struct ExpectedLine {
    int number;
    std::string name;  // UTF-8
    int bodyPart;
    int weight, reps, sets;
    std::string note;
    int64_t volume;
    bool hasE1rm;
    double e1rm;  // weight * (1 + reps / 30), or the weight for 1 rep
};

struct ExpectedDay {
    std::string date;     // YYYY-MM-DD
    std::string weekday;  // 日..土, UTF-8
    std::string isoWeek;  // 2020-W53
    int year;
    const FixtureDay* source;  // nullptr: a day at its month's start values
    int height, weight, bodyFat, intensity, targets, calories, protein, carbohydrate, fat;
    int condition, supplements;
    std::string memo, dateNote;  // UTF-8
    std::vector<ExpectedLine> lines;
    int64_t volume;
    bool trained;  // a line of the day was done (a set of a rep)
};

struct ExpectedSession {
    std::string date;
    int64_t volume;
    bool hasBest;
    int bestWeight, bestReps;
    double bestE1rm;
    bool record;
    std::vector<ExpectedLine> lines;  // the exercise's lines of the day
};

struct ExpectedExercise {
    std::string name;  // UTF-8
    std::string cp932;
    int bodyPart;
    std::vector<ExpectedSession> sessions;
};

// A record: a session whose best e1RM is above every earlier one of its exercise (repMax 0);
// or one that is not but lifts more than an earlier session's rep max of some reps (1..12, a
// set of more reps counting for 12): a rep-max record of the most reps it beat (repMax), its
// set the heaviest of at least so many reps (with the most reps at that weight), beside the
// rep max it beat (beatWeight, beatDate).
struct ExpectedRecord {
    std::string date, name;
    int weight, reps;
    double e1rm;
    int64_t volume;  // of the session
    bool first;  // else the record it beat:
    std::string beatDate;
    int beatWeight, beatReps;
    double beatE1rm;
    int repMax;
};

struct Expected {
    std::vector<ExpectedDay> days;  // every day of the months used, by date
    std::vector<ExpectedExercise> exercises;  // by sessions (most first), then CP932 name
    std::map<std::string, std::vector<int64_t>> weekVolumes;  // ISO week -> by body part
    // ISO week -> by body part: the sets (reps >= 1), and the days with a set.
    std::map<std::string, std::vector<int64_t>> weekSets, weekDaysTrained;
    std::vector<ExpectedRecord> records;  // newest first, on one day in the order of `exercises`
    // The trend of each day (10 % of the way to each day's value, carried over days without
    // one), negative before the first value.
    std::vector<double> trendWeight, trendLean;
    size_t lastDay;  // the last day with anything but the month's start values
    size_t firstDay;  // the first such day
    int months;
    int64_t trainingDays, lines, totalVolume;
};

Expected expectedReport();

// The sets a line makes: its sets when it has a rep.
int64_t expectedSets(const ExpectedLine& line);

// ---- The figures of a period [from, to] (dates YYYY-MM-DD), up to the last day ----

struct ExpectedRepMax {
    int weight;  // 0: none
    std::string date;
    int reps;    // of a set: the most reps at its weight
};

struct ExpectedExerciseRow {
    const ExpectedExercise* exercise;
    int sessions;
    std::string first, last;
    const ExpectedSession* best;     // nullptr: none
    const ExpectedSession* largest;
    ExpectedRepMax maxes[12];        // the heaviest weight for at least 1..12 reps
    ExpectedRepMax heaviest;         // the heaviest set (the earliest on a tie)
    ExpectedRepMax more;             // the heaviest set of more than 12 reps
};

struct ExpectedFigures {
    int days;  // days read
    // The calendar days of the period from the first day with an entry to the last day: what
    // the rates per week stand on.
    int64_t coveredDays;
    int64_t trainingDays, sets, volume;
    std::vector<int64_t> partSets, partDays, partVolume;
    std::vector<bool> partLined;
    struct Average {
        int year, month;
        int64_t weight, bodyFat, lean;  // tenths, rounded half up; -1 for none
    };
    std::vector<Average> months;
    std::vector<ExpectedExerciseRow> exercises;  // by sessions in the period, then as `exercises`
    std::vector<const ExpectedRecord*> records;  // newest first
    double trendWeight;                          // at the last day of the period; < 0: none
    bool hasWeightRate, hasLeanRate;
    double weightRate, leanRate;                 // kg per week over its last 28 days
};

ExpectedFigures expectedFigures(const Expected& expected, const std::string& from, const std::string& to);

// The dates of the page's periods, worked out with the C library: the last 4 weeks, 3 or
// 12 months up to the last day, and the same kind of period before it.
struct ExpectedPeriod {
    std::string from, to, previousFrom, previousTo;
};
ExpectedPeriod expectedPeriod(const Expected& expected, const std::string& key);

#endif
