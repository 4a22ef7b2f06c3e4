// Sets per body part, rep maxes, the records timeline and the trend, from the statistics.
#include "numbers/progress.h"

#include <algorithm>

#include "calendar_math.h"
#include "lift_numbers.h"
#include "month_project.h"
#include "numbers/dates.h"

namespace {

// Called once per trained day in rising order of d, and it appends its entries in rising order of
// body part. That order is what lets computeProgress fill the weeks in a single pass over
// dayParts.
void addDayParts(const Statistics& statistics, size_t d, Progress& progress) {
    int64_t sets[kBodyPartCount] = {};
    VolumeSum volume[kBodyPartCount] = {};
    // Kept apart from the sets because a part trained with warm-up lines alone has volume but 0
    // sets. It still gets its entry, which a test on sets[part] would drop.
    bool lined[kBodyPartCount] = {};
    for (const ExerciseLine& line : statistics.days[d].day->lines) {
        if (!lineLifted(line)) continue;
        int part = bodyPartOf(line);
        sets[part] += lineSets(line);
        volume[part] += lineVolume100(line);
        lined[part] = true;
    }
    for (int part = 0; part < kBodyPartCount; ++part) {
        if (!lined[part]) continue;
        DayPartSets entry;
        entry.day = d;
        entry.part = part;
        entry.sets = sets[part];
        entry.volume100 = volume[part];
        progress.dayParts.push_back(entry);
    }
}

// Smooths one value series of the days; value(day) < 0 means none that day.
template <typename Value>
void smooth(const Statistics& statistics, Value value, std::vector<double>& trend) {
    // Every slot starts at -1, and so does `current`: a negative trend means that no value has
    // come yet. This works because a real value is 0 or more.
    trend.assign(statistics.days.size(), -1.0);
    double current = -1.0;
    for (size_t d = 0; d < statistics.days.size(); ++d) {
        double today = value(*statistics.days[d].day);
        if (today >= 0) {
            double v = today;
            // The first value is taken whole, so the trend does not have to climb up from nothing.
            // After 80.0 a value of 81.0 gives 80.0 + 0.1 * 1.0 = 80.1, and a following day
            // without a value stays at 80.1.
            current = current < 0 ? v : current + kTrendSmoothing * (v - current);
        }
        trend[d] = current;
    }
}

// The change per week over the kRateDays days up to day `last`: the trend then against the trend
// as it stood kRateDays days before (carried on from the last day read before that date).
template <typename Value>
bool rateOf(const Statistics& statistics, const std::vector<double>& trend, size_t last, Value value,
            double& rate) {
    if (statistics.days.empty() || trend[last] < 0) return false;
    // The start day itself lies outside the window. With the last day at number 100 the start is
    // 72, the loop walks back over days 73 to 100, and trend[d - 1] is then the trend of day 72 or
    // of the nearest day read before it.
    int64_t start = statistics.days[last].date - kRateDays;
    bool entered = false;
    size_t d = last + 1;
    while (d > 0 && statistics.days[d - 1].date > start) {
        --d;
        // Without a value inside the window the trend is only carried along, and the difference
        // would pass for a measured rate of 0.
        if (value(*statistics.days[d].day) >= 0) entered = true;
    }
    // Fails as well when no day was read before the window (d is 0) or no value had come by then,
    // since there is nothing to compare with. `rate` is left untouched on failure.
    if (!entered || d == 0 || trend[d - 1] < 0) return false;
    // Brings the change over 28 days down to 7: a trend going from 80.4 to 79.6 gives -0.8 * 7 /
    // 28 = -0.2 kg per week.
    rate = (trend[last] - trend[d - 1]) * 7.0 / kRateDays;
    return true;
}

// The day's value in kg, -1 for none.
double weightOf(const DayData& day) {
    return day.weight != FixedValue{} ? fixedToDouble(day.weight, kWeightPlaces) : -1.0;
}
double leanOf(const DayData& day) {
    int32_t tenths = leanBodyMassTenths(day.weight, day.bodyFat);
    return tenths < 0 ? -1.0 : tenths / 10.0;
}

}  // namespace

// Warm-up lines give 0 here but still add to the volume in addDayParts, so a part's sets and its
// volume do not cover the same lines.
int64_t lineSets(const ExerciseLine& line) { return lineLifted(line) && !lineWarmUp(line) ? line.sets : 0; }

// Weight and body fat are deliberately absent from the test: a day with a weigh-in alone moves
// neither firstDay nor lastDay, although smooth still takes its value into the trend. A new kind
// of entry has to be added here to count for the report's range.
bool dayHasEntries(const DayData& day) {
    return dayTrained(day) || day.memo != 0 || day.dateNote != 0 || day.calories != 0 ||
           day.protein != 0 || day.carbohydrate != 0 || day.fat != 0 || day.targets != 0 ||
           day.supplements != 0 || day.intensity != kRestDay || day.condition != kPlainCondition;
}

// setStart holds one more element than there are sessions, so s + 1 is valid for the last one too.
// With starts {0, 2, 2} session 0 has two sets and session 1 an empty range. The pointers go into
// progress.sessionSets and hold only as long as that is not rebuilt.
RepSetRange repSetsOf(const Progress& progress, size_t e, size_t s) {
    const Progress::SessionSets& sessions = progress.sessionSets[e];
    const RepSet* base = sessions.sets.data();
    return RepSetRange{base + sessions.setStart[s], base + sessions.setStart[s + 1]};
}

namespace {

// The sessions' sets for the rep maxes, day by day (each day's lines read once): for every
// exercise of the day the heaviest weight at each number of reps up to kRepMaxReps and above
// it (with the most reps at that weight), then those that no set of more reps matches.
void gatherRepSets(const Statistics& statistics, Progress& progress) {
    const size_t exerciseCount = statistics.exercises.size();
    // The exercises are sorted by number of sessions, so a name's index is not its place in the
    // list. exerciseOf translates one into the other and is sized by the largest name index in
    // use.
    uint32_t names = 0;
    for (const ExerciseStats& exercise : statistics.exercises) names = std::max(names, exercise.name + 1);
    std::vector<int64_t> exerciseOf(names, -1);
    for (size_t e = 0; e < exerciseCount; ++e) exerciseOf[statistics.exercises[e].name] = static_cast<int64_t>(e);
    progress.sessionSets.assign(exerciseCount, Progress::SessionSets());
    for (size_t e = 0; e < exerciseCount; ++e) {
        // A session has one set or more: room for that from the start.
        Progress::SessionSets& sessions = progress.sessionSets[e];
        size_t count = statistics.exercises[e].sessions.size();
        sessions.setStart.reserve(count + 1);
        sessions.sets.reserve(count);
        sessions.setStart.push_back(0);
    }

    constexpr int kAbove = kRepMaxReps + 1;  // the slot of the sets of more reps
    // The place of an exercise in today's `touched`, or -1. Only the entries touched are set back
    // at the end of a day, which spares clearing the whole vector for each day. The rows of
    // `heaviest` are reused likewise and wiped when claimed.
    std::vector<int64_t> slotOf(exerciseCount, -1);
    std::vector<size_t> touched;
    std::vector<std::array<int, kAbove + 1>> heaviest;
    std::vector<int> aboveReps;  // the most reps at the heaviest weight of the slot above
    for (size_t d = 0; d < statistics.days.size(); ++d) {
        touched.clear();
        for (const ExerciseLine& line : statistics.days[d].day->lines) {
            if (!lineLifted(line)) continue;
            size_t e = static_cast<size_t>(exerciseOf[exerciseNameOf(statistics, line)]);
            // The slot is claimed before the load and warm-up tests below. computeStatistics opens
            // a session for any lifted line, so a day of warm-ups alone must also add its setStart
            // entry; otherwise the later sessions of the exercise would read each other's sets.
            if (slotOf[e] < 0) {
                slotOf[e] = static_cast<int64_t>(touched.size());
                touched.push_back(e);
                if (heaviest.size() < touched.size()) heaviest.emplace_back(), aboveReps.push_back(0);
                heaviest[touched.size() - 1].fill(0);
                aboveReps[touched.size() - 1] = 0;
            }
            int64_t load = lineLoad100(statistics, d, line);
            if (load == 0 || lineWarmUp(line)) continue;
            size_t k = static_cast<size_t>(slotOf[e]);
            int weight = static_cast<int>(load);
            int& max = heaviest[k][static_cast<size_t>(std::min<int>(line.reps, kAbove))];
            // Has to run before `max` is raised, as it compares with the old heaviest weight.
            // After 60 kg for 15 reps, 60 kg for 20 raises the reps to 20, while 50 kg for 30
            // changes nothing.
            if (line.reps > kRepMaxReps && (weight > max || (weight == max && line.reps > aboveReps[k])))
                aboveReps[k] = line.reps;
            max = std::max(max, weight);
        }
        for (size_t k = 0; k < touched.size(); ++k) {
            size_t e = touched[k];
            Progress::SessionSets& sessions = progress.sessionSets[e];
            size_t first = sessions.sets.size();
            int above = 0;
            // Going from most reps to fewest, a weight stays only if it is heavier than all those
            // kept for more reps. Of 90 kg x 8, 100 kg x 5 and 95 kg x 3, the first two stay and
            // the third goes, since 100 kg was lifted for more reps. The reversal then puts the 5
            // before the 8.
            for (int reps = kAbove; reps >= 1; --reps) {
                int weight = heaviest[k][static_cast<size_t>(reps)];
                if (weight > above) {
                    sessions.sets.push_back(RepSet{reps == kAbove ? aboveReps[k] : reps, weight});
                    above = weight;
                }
            }
            std::reverse(sessions.sets.begin() + static_cast<std::ptrdiff_t>(first), sessions.sets.end());
            sessions.setStart.push_back(static_cast<uint32_t>(sessions.sets.size()));
            slotOf[e] = -1;
        }
    }
    for (Progress::SessionSets& sessions : progress.sessionSets) {
        sessions.sets.shrink_to_fit();
        sessions.setStart.shrink_to_fit();
    }
}

}  // namespace

// The steps build on each other: the day parts come before the weeks, the rep sets before the rep
// maxes that read them through repSetsOf, and lastDay and the trends before the rates.
void computeProgress(const Statistics& statistics, Progress& progress) {
    progress = Progress();
    const size_t dayCount = statistics.days.size();
    bool entry = false;
    for (size_t d = 0; d < dayCount; ++d) {
        if (dayHasEntries(*statistics.days[d].day)) {
            if (!entry) progress.firstDay = d;
            entry = true;
            progress.lastDay = d;
        }
        if (dayTrained(*statistics.days[d].day)) addDayParts(statistics, d, progress);
    }
    if (dayCount > 0 && !entry) progress.firstDay = progress.lastDay = dayCount - 1;

    // The weeks: the sets of the days of each week read.
    size_t next = 0;
    // Both lists run in date order, so `next` never has to go back. A week without training still
    // adds a WeekSets of zeros, which keeps progress.weeks in step with statistics.weeks.
    for (const WeekVolume& volume : statistics.weeks) {
        WeekSets week;
        week.monday = volume.monday;
        while (next < progress.dayParts.size() &&
               mondayOf(statistics.days[progress.dayParts[next].day].date) == volume.monday) {
            const DayPartSets& entry = progress.dayParts[next++];
            week.sets[entry.part] += entry.sets;
            // There is one entry per day and body part, so this counts days. An entry made by
            // warm-ups alone has 0 sets and is no day trained.
            if (entry.sets > 0) ++week.days[entry.part];
        }
        progress.weeks.push_back(week);
    }

    gatherRepSets(statistics, progress);
    progress.repMaxes.resize(statistics.exercises.size());
    progress.moreReps.resize(statistics.exercises.size());
    for (size_t e = 0; e < statistics.exercises.size(); ++e) {
        const ExerciseStats& exercise = statistics.exercises[e];
        std::array<RepMax, kRepMaxReps>& maxes = progress.repMaxes[e];
        int64_t previous = -1;
        RepMax& more = progress.moreReps[e];
        for (size_t s = 0; s < exercise.sessions.size(); ++s) {
            const Session& session = exercise.sessions[s];
            RepSetRange sets = repSetsOf(progress, e, s);
            // The rep maxes this session beats: the most reps of them, and the one it beat.
            int beatReps = 0;
            RepMax beaten;
            for (const RepSet* set = sets.begin; set != sets.end; ++set) {
                // A set of 8 reps is also a lift for 1 to 7 reps, so it is tried on each of these
                // slots and not just on its own.
                for (int reps = 1; reps <= liftRepMaxSlot(static_cast<uint32_t>(set->reps)); ++reps) {
                    RepMax& max = maxes[static_cast<size_t>(reps - 1)];
                    if (!liftBeatsRepMax(set->weight100, max.weight100)) continue;
                    // An empty slot is filled without counting as beaten, and neither does one
                    // this same session set. If the slots for 1 to 8 reps stand at 80 kg, 85 kg x
                    // 6 beats six of them, and the entry names 6 reps and the 80 kg, copied before
                    // the slot is overwritten.
                    if (max.weight100 > 0 && max.session != s && reps > beatReps) {
                        beatReps = reps;
                        beaten = max;
                    }
                    max = RepMax{set->weight100, s};
                }
                if (set->reps > kRepMaxReps && set->weight100 > more.weight100) more = RepMax{set->weight100, s};
            }
            // A session gives one entry at most, and an e1RM record goes before the rep maxes it
            // beat. Only e1RM records move `previous` on, so their chain skips the rep-max
            // entries.
            if (session.record) {
                RecordEntry record;
                record.exercise = e;
                record.session = s;
                record.previous = previous;
                progress.records.push_back(record);
                previous = static_cast<int64_t>(s);
            } else if (beatReps > 0) {
                RecordEntry record;
                record.exercise = e;
                record.session = s;
                record.previous = static_cast<int64_t>(beaten.session);
                record.reps = beatReps;
                record.beatenWeight100 = beaten.weight100;
                progress.records.push_back(record);
            }
        }
    }
    // Newest first; on one day in the order of the exercises.
    std::stable_sort(progress.records.begin(), progress.records.end(),
                     [&statistics](const RecordEntry& a, const RecordEntry& b) {
                         return statistics.exercises[a.exercise].sessions[a.session].day >
                                statistics.exercises[b.exercise].sessions[b.session].day;
                     });

    smooth(statistics, weightOf, progress.trendWeight);
    smooth(statistics, leanOf, progress.trendLean);
    if (dayCount > 0) {
        progress.hasWeightRate = rateOf(statistics, progress.trendWeight, progress.lastDay, weightOf, progress.weightRate);
        progress.hasLeanRate = rateOf(statistics, progress.trendLean, progress.lastDay, leanOf, progress.leanRate);
    }
}

// The index is checked here because rateOf reads days[last] and trend[last] unchecked. Needs the
// trends that computeProgress filled from the same statistics.
bool trendRate(const Statistics& statistics, const Progress& progress, size_t last, bool lean, double& rate) {
    if (last >= statistics.days.size()) return false;
    return lean ? rateOf(statistics, progress.trendLean, last, leanOf, rate)
                : rateOf(statistics, progress.trendWeight, last, weightOf, rate);
}

int64_t coveredDays(const Statistics& statistics, const Progress& progress, int64_t from, int64_t to) {
    if (statistics.days.empty()) return 0;
    // Cuts the period to the diary's range at both ends, which both count. Asked for 100 to 130
    // with entries from 110 to 120, it returns 120 - 110 + 1 = 11; a period wholly outside crosses
    // over and returns 0.
    from = std::max(from, statistics.days[progress.firstDay].date);
    to = std::min(to, statistics.days[progress.lastDay].date);
    return to < from ? 0 : to - from + 1;
}

bool isPeriodText(const std::string& text) {
    if (text == "4w" || text == "3m" || text == "12m" || text == "all") return true;
    // At most nine digits keep the number within 32 bits, so the conversion in diaryHasPeriod
    // cannot overflow.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool diaryHasPeriod(const std::string& text, const Statistics& statistics, const Progress& progress) {
    if (!isPeriodText(text) || statistics.days.empty()) return false;
    if (text == "4w" || text == "3m" || text == "12m" || text == "all") return true;
    int64_t year = std::stoll(text);
    // Stops at the report's last day: a year whose days all come after it is not offered, even
    // though its month was read.
    for (size_t d = 0; d <= progress.lastDay; ++d) {
        int32_t y, m, day;
        dateOfDayNumber(statistics.days[d].date, y, m, day);
        if (y == year) return true;
    }
    return false;
}

std::string defaultPeriod(const Statistics& statistics, const Progress& progress) {
    if (statistics.days.empty()) return "all";
    int64_t last = statistics.days[progress.lastDay].date;
    // Goes by the first day read, not by firstDay. With the last day on 2024-03-31 the limit is
    // 2023-03-31, and a diary starting on that date already gets "12m".
    return statistics.days.front().date <= monthsBefore(last, 12) ? "12m" : "all";
}
