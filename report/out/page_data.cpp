// Packing the page's numbers as they are written: each column of whole numbers in one go,
// the names once, everything through the compressing stream into the output.
#include "out/page_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>

#include "calendar_math.h"
#include "numbers/dates.h"
#include "out/packed_stream.h"
#include "platform/text_convert.h"
#include "read/diary_texts.h"

namespace {

// zlib's fastest level: on the benchmarks' sample diaries the higher ones took longer and made
// the page no smaller (the packed numbers leave their longer searches little to find), and
// with the blocks compressed beside the packing it costs no more time than none.
constexpr int kLevel = 1;

// What follows a field's name.
enum Kind : unsigned char {
    kNumber = 'i',          // one signed number
    kText = 't',            // one text
    kNull = 'n',
    kUnsigned = 'U',        // a column: its length, then the numbers
    kSigned = 'S',
    kDelta = 'D',           // signed steps, each from the number before (the first from 0)
    kNullableDelta = 'Z',   // 0: none; else the signed step from the last number + 1
    kTexts = 'T',
    kDoubles = 'F',         // 8 bytes each; NaN: none
    kSparse = 'X',          // its length, the number of entries not 0, and for each of them
                            // the step from the index of the one before (the first from 0)
                            // and its signed value
    kObjects = 'L',         // its length, then the objects
    kFixed = 'W',           // a byte: the width (1, 2 or 4) and kFixedSigned, kFixedSteps; its
                            // length; zero bytes up to a multiple of the width from the start;
                            // then each number in that width, little-endian
};

constexpr unsigned char kFixedSigned = 16;  // two's complement
constexpr unsigned char kFixedSteps = 32;   // each the step from the one before (the first from 0)

// Marks "none" in the columns that may hold it.
constexpr int64_t kNone = INT64_MIN;

void field(PackedStream& s, const char* name, Kind kind) {
    packText(s, name, std::char_traits<char>::length(name));
    packByte(s, kind);
}

// The end of an object's fields: a name of no bytes.
void endObject(PackedStream& s) { packUnsigned(s, 0); }


// A column of whole numbers (value(i) for i < count; with `steps`, each written as its step
// from the one before): in the fewest bytes of 1, 2 and 4 that hold every one, aligned so that
// the script reads them in place; as varints when they need more.
template <typename Value>
void numberColumn(PackedStream& s, const char* name, size_t count, bool steps, Value value) {
    __int128 low = 0, high = 0, before = 0;
    for (size_t i = 0; i < count; ++i) {
        __int128 now = static_cast<__int128>(value(i));
        __int128 written = steps ? now - before : now;
        before = now;
        low = std::min(low, written);
        high = std::max(high, written);
    }
    int width = 0;
    for (int bytes : {1, 2, 4}) {
        __int128 span = static_cast<__int128>(1) << (8 * bytes);
        if (low < 0 ? low >= -span / 2 && high < span / 2 : high < span) {
            width = bytes;
            break;
        }
    }
    field(s, name, width > 0 ? kFixed : steps ? kDelta : low < 0 ? kSigned : kUnsigned);
    if (width > 0) packByte(s, static_cast<unsigned char>(width | (low < 0 ? kFixedSigned : 0) | (steps ? kFixedSteps : 0)));
    packUnsigned(s, count);
    if (width > 0) packAlign(s, width);
    before = 0;
    for (size_t i = 0; i < count; ++i) {
        __int128 now = static_cast<__int128>(value(i));
        __int128 written = steps ? now - before : now;
        before = now;
        if (width > 0)
            packFixed(s, static_cast<int64_t>(written), width);
        else if (low < 0 || steps)
            packSigned(s, static_cast<int64_t>(written));
        else
            packUnsigned(s, static_cast<unsigned __int128>(written));
    }
}

template <typename Value>
void numbersColumn(PackedStream& s, const char* name, size_t count, Value value) {
    numberColumn(s, name, count, false, value);
}

template <typename Value>
void stepsColumn(PackedStream& s, const char* name, size_t count, Value value) {
    numberColumn(s, name, count, true, value);
}

// value(i) gives kNone for none.
template <typename Value>
void nullableDeltaColumn(PackedStream& s, const char* name, size_t count, Value value) {
    field(s, name, kNullableDelta);
    packUnsigned(s, count);
    int64_t before = 0;
    for (size_t i = 0; i < count; ++i) {
        int64_t now = value(i);
        if (now == kNone) {
            packByte(s, 0);
        } else {
            packUnsigned(s, zigzag(now - before) + 1);
            before = now;
        }
    }
}

// A text as the page shows it: the bytes that are no UTF-8 each as U+FFFD, as the JSON
// library replaces them.
void text(PackedStream& s, const std::string& utf8) {
    if (validUtf8Bytes(utf8.data(), utf8.size())) {
        packText(s, utf8);
        return;
    }
    std::string quoted = nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    packText(s, nlohmann::json::parse(quoted).get<std::string>());
}

// The guess that a session's e1RM is written against (3000ths of a kg; kNoE1rm: none): that of
// its best set, as the page's script makes it too.
int64_t e1rmGuess(RepSet best) {
    return liftE1rm3000(best.weight100, static_cast<uint32_t>(std::max(best.reps, 0)), 1);
}

int64_t grams(double trend) { return trend < 0 ? kNone : std::llround(trend * 1000); }

}  // namespace

void appendPageData(std::string& out, const Diary& diary, const Statistics& statistics,
                    const Progress& progress, const PageChoices& choices) {
    PackedStream s;
    if (!packStart(s, out, kLevel)) throw std::bad_alloc();
    field(s, "version", kNumber);
    packSigned(s, 2);
    field(s, "bodyParts", kTexts);
    packUnsigned(s, kBodyPartCount);
    for (int p = 0; p < kBodyPartCount; ++p) text(s, bodyPartText(p));
    numbersColumn(s, "band", 2, [](size_t i) { return i == 0 ? kSetsBandLow : kSetsBandHigh; });
    field(s, "defaultPeriod", kText);
    text(s, choices.period);
    const std::vector<MonthData>& months = diary.months;
    stepsColumn(s, "monthYear", months.size(), [&](size_t m) { return months[m].year; });
    stepsColumn(s, "monthOfYear", months.size(), [&](size_t m) { return months[m].month; });
    stepsColumn(s, "monthFirstDay", months.size(),
                [&](size_t m) { return dayNumber(months[m].year, months[m].month, 1); });
    field(s, "lastDay", kNumber);
    packSigned(s, static_cast<int64_t>(progress.lastDay));
    field(s, "firstDay", kNumber);
    packSigned(s, static_cast<int64_t>(progress.firstDay));

    // The days: the weight in hundredths of a kg, body fat and lean body mass in tenths, the
    // trends in grams; none for no value.
    const std::vector<DayRef>& days = statistics.days;
    size_t dayCount = days.size();
    nullableDeltaColumn(s, "weight", dayCount, [&](size_t d) {
        uint32_t units = fixedUnits(days[d].day->weight, kWeightPlaces);
        return units == 0 ? kNone : static_cast<int64_t>(units);
    });
    nullableDeltaColumn(s, "bodyFat", dayCount, [&](size_t d) {
        uint32_t units = fixedUnits(days[d].day->bodyFat, kBodyPlaces);
        return units == 0 ? kNone : static_cast<int64_t>(units);
    });
    nullableDeltaColumn(s, "lean", dayCount, [&](size_t d) {
        int32_t tenths = leanBodyMassTenths(days[d].day->weight, days[d].day->bodyFat);
        return tenths < 0 ? kNone : static_cast<int64_t>(tenths);
    });
    nullableDeltaColumn(s, "trendWeight", dayCount, [&](size_t d) { return grams(progress.trendWeight[d]); });
    nullableDeltaColumn(s, "trendLean", dayCount, [&](size_t d) { return grams(progress.trendLean[d]); });
    numbersColumn(s, "volume", dayCount, [&](size_t d) { return days[d].volume100; });
    // The lines done and the lines planned (not done) of each day, counted once.
    std::vector<uint32_t> done(dayCount, 0);
    for (size_t d = 0; d < dayCount; ++d) {
        for (const ExerciseLine& line : days[d].day->lines) done[d] += lineLifted(line) ? 1 : 0;
    }
    numbersColumn(s, "lines", dayCount, [&](size_t d) { return done[d]; });
    numbersColumn(s, "planned", dayCount, [&](size_t d) { return days[d].day->lines.size() - done[d]; });

    const std::vector<DayPartSets>& parts = progress.dayParts;
    stepsColumn(s, "partDay", parts.size(), [&](size_t i) { return parts[i].day; });
    numbersColumn(s, "partPart", parts.size(), [&](size_t i) { return parts[i].part; });
    numbersColumn(s, "partSets", parts.size(), [&](size_t i) { return parts[i].sets; });
    numbersColumn(s, "partVolume", parts.size(), [&](size_t i) { return parts[i].volume100; });

    // The trend's rates up to the last day of each period the page offers: the report's last
    // day, and each year's last day read up to it.
    std::vector<size_t> ends;
    for (size_t d = 0; d <= progress.lastDay && d < dayCount; ++d) {
        int32_t year, month, dayOfMonth, nextYear;
        dateOfDayNumber(days[d].date, year, month, dayOfMonth);
        bool yearEnds = d == progress.lastDay;
        if (!yearEnds) {
            dateOfDayNumber(days[d + 1].date, nextYear, month, dayOfMonth);
            yearEnds = nextYear != year;
        }
        if (yearEnds) ends.push_back(d);
    }
    numbersColumn(s, "rateDay", ends.size(), [&](size_t k) { return ends[k]; });
    for (bool lean : {false, true}) {
        field(s, lean ? "rateLean" : "rateWeight", kDoubles);
        packUnsigned(s, ends.size());
        for (size_t end : ends) {
            double rate = 0;
            packDouble(s, trendRate(statistics, progress, end, lean, rate) ? rate : std::nan(""));
        }
    }

    // The exercises by their names' bytes, so that the script breaks ties of sessions as the
    // statistics do.
    std::vector<size_t> order(statistics.exercises.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return diary.nameBytes[statistics.exercises[a].name] < diary.nameBytes[statistics.exercises[b].name];
    });
    std::vector<size_t> position(order.size());
    for (size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
    if (!choices.mainLiftsChosen) {
        field(s, "mainLifts", kNull);
    } else {
        numbersColumn(s, "mainLifts", choices.mainLifts.size(), [&](size_t i) { return position[choices.mainLifts[i]]; });
    }
    field(s, "exercises", kObjects);
    packUnsigned(s, order.size());
    std::vector<size_t> listed;  // the sessions whose sets for the rep maxes are listed
    std::vector<RepSet> flatSets;  // and their sets
    for (size_t i = 0; i < order.size(); ++i) {
        const ExerciseStats& exercise = statistics.exercises[order[i]];
        field(s, "name", kText);
        text(s, diary.names[exercise.name]);
        field(s, "part", kNumber);
        packSigned(s, exercise.bodyPart);
        if (exercise.bodyWeight) {
            field(s, "bodyWeight", kNumber);
            packSigned(s, 1);
        }
        const std::vector<Session>& sessions = exercise.sessions;
        size_t count = sessions.size();
        stepsColumn(s, "day", count, [&](size_t k) { return sessions[k].day; });
        numbersColumn(s, "volume", count, [&](size_t k) { return sessions[k].volume100; });
        // Each session's best set; 0 reps and weight for none.
        auto bestOf = [&sessions](size_t k) {
            const Session& session = sessions[k];
            return session.best == nullptr ? RepSet{} : RepSet{session.bestReps, static_cast<int>(session.bestLoad100)};
        };
        // The e1RM in 3000ths of a kilogram (kNoE1rm for none), as its difference from the
        // guess of the best set's weight and reps: nearly always 0.
        field(s, "e1rm", kSparse);
        packUnsigned(s, count);
        size_t differing = 0;
        for (size_t k = 0; k < count; ++k) differing += sessions[k].e1rm3000 != e1rmGuess(bestOf(k)) ? 1 : 0;
        packUnsigned(s, differing);
        for (size_t k = 0, before = 0; k < count; ++k) {
            int64_t difference = sessions[k].e1rm3000 - e1rmGuess(bestOf(k));
            if (difference == 0) continue;
            packUnsigned(s, k - before);
            packSigned(s, difference);
            before = k;
        }
        stepsColumn(s, "weight", count, [&](size_t k) { return bestOf(k).weight100; });
        numbersColumn(s, "reps", count, [&](size_t k) { return bestOf(k).reps; });
        // The sessions whose sets for the rep maxes are more than their best set alone.
        listed.clear();
        for (size_t k = 0; k < count; ++k) {
            RepSet best = bestOf(k);
            RepSetRange sets = repSetsOf(progress, order[i], k);
            bool bestAlone = sets.size() == 1 && best.weight100 > 0 && best.reps <= kRepMaxReps &&
                             sets.begin->reps == best.reps && sets.begin->weight100 == best.weight100;
            if (bestAlone || (sets.size() == 0 && best.weight100 == 0)) continue;
            listed.push_back(k);
        }
        stepsColumn(s, "listedSession", listed.size(), [&](size_t k) { return listed[k]; });
        numbersColumn(s, "listedSets", listed.size(), [&](size_t k) { return repSetsOf(progress, order[i], listed[k]).size(); });
        flatSets.clear();
        for (size_t k : listed) {
            RepSetRange sets = repSetsOf(progress, order[i], k);
            flatSets.insert(flatSets.end(), sets.begin, sets.end);
        }
        numbersColumn(s, "setReps", flatSets.size(), [&](size_t k) { return flatSets[k].reps; });
        numbersColumn(s, "setWeight", flatSets.size(), [&](size_t k) { return flatSets[k].weight100; });
        endObject(s);
    }
    const std::vector<RecordEntry>& records = progress.records;
    numbersColumn(s, "recordExercise", records.size(), [&](size_t i) { return position[records[i].exercise]; });
    numbersColumn(s, "recordSession", records.size(), [&](size_t i) { return records[i].session; });
    numbersColumn(s, "recordBeaten", records.size(), [&](size_t i) { return records[i].previous; });
    numbersColumn(s, "recordReps", records.size(), [&](size_t i) { return records[i].reps; });
    endObject(s);
    if (!packFinish(s)) throw std::bad_alloc();
}
