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
// A month of start values with one training day, for tests that need some month file.
FixtureMonth simpleMonth(int year, int month, int weight);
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
};

struct ExpectedSession {
    std::string date;
    int64_t volume;
    bool hasBest;
    int bestWeight, bestReps;
    double bestE1rm;
    bool record;
};

struct ExpectedExercise {
    std::string name;  // UTF-8
    std::string cp932;
    int bodyPart;
    std::vector<ExpectedSession> sessions;
};

struct Expected {
    std::vector<ExpectedDay> days;  // every day of the months used, by date
    std::vector<ExpectedExercise> exercises;  // by sessions (most first), then CP932 name
    std::map<std::string, std::vector<int64_t>> weekVolumes;  // ISO week -> by body part
    int months;
    int64_t trainingDays, lines, totalVolume;
};

Expected expectedReport();

#endif
