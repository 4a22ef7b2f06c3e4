// The undo history: packed states of the month's days and the steps between them.
#include "history.h"

#include <cstring>
#include <deque>
#include <new>
#include <utility>

namespace {

// ---- packing ----

template <typename T>
void put(std::string& out, T value) {
    // Values are stored in the machine's own byte order with no padding. The width comes from the
    // field's type here but is spelled out in the matching get, so the two must change together.
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <typename Length>
void putText(std::string& out, const char* text, size_t size) {
    // A field filled to its last byte has no terminator; strnlen then stops at the field's size.
    // Bytes after a terminator are left out, so leftovers there do not count as a change.
    size_t length = strnlen(text, size);
    put(out, static_cast<Length>(length));
    out.append(text, length);
}

// unpackEntry reads these fields in the same order. With both texts empty an entry takes 4 + 1 + 1
// + 2 + 1 + 2 + 2 + 2 = 15 bytes, the figure unpackDay divides by; a change of fields changes it
// too.
void packEntry(std::string& out, const ExerciseEntry& entry) {
    put(out, entry.number);
    putText<uint8_t>(out, entry.name, sizeof(entry.name));
    put(out, entry.bodyPart);
    put(out, entry.weight);
    put(out, entry.weightFraction);
    put(out, entry.reps);
    put(out, entry.sets);
    putText<uint16_t>(out, entry.note, sizeof(entry.note));
}

void packDay(std::string& out, const DayRecord& day) {
    put(out, day.height);
    put(out, day.weight);
    put(out, day.bodyFat);
    put(out, day.heightFraction);
    put(out, day.weightFraction);
    put(out, day.bodyFatFraction);
    put(out, day.intensity);
    put(out, day.targets);
    put(out, day.calories);
    put(out, day.protein);
    put(out, day.carbohydrate);
    put(out, day.fat);
    put(out, day.condition);
    put(out, day.supplements);
    putText<uint16_t>(out, day.memo, sizeof(day.memo));
    putText<uint8_t>(out, day.dateNote, sizeof(day.dateNote));
    // A day without an array counts as having no exercises, whatever its count says.
    uint32_t count = day.exercises ? day.exerciseCount : 0;
    put(out, count);
    for (uint32_t i = 0; i < count; ++i) packEntry(out, day.exercises[i]);
}

struct Reader {
    // Reads packed bytes in order. The first failure clears ok for good, and later reads then
    // yield zeros without moving, so callers can read many fields and test ok once. The string is
    // only referenced and must outlive the reader.
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;

    template <typename T>
    T get() {
        T value{};
        // at never passes the end, so the subtraction cannot wrap.
        if (!ok || bytes.size() - at < sizeof(T)) {
            ok = false;
            return value;
        }
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }

    template <typename Length>
    void text(char* field, size_t size) {
        std::memset(field, 0, size);
        size_t length = get<Length>();
        // A length equal to the field's size is accepted, since putText writes one for a field
        // without a terminator.
        if (!ok || length > size || bytes.size() - at < length) {
            ok = false;
            return;
        }
        std::memcpy(field, bytes.data() + at, length);
        at += length;
    }
};

void unpackEntry(Reader& in, ExerciseEntry& entry) {
    entry.number = in.get<int32_t>();
    in.text<uint8_t>(entry.name, sizeof(entry.name));
    entry.bodyPart = in.get<uint8_t>();
    entry.weight = in.get<uint16_t>();
    entry.weightFraction = in.get<uint8_t>();
    entry.reps = in.get<uint16_t>();
    entry.sets = in.get<uint16_t>();
    in.text<uint16_t>(entry.note, sizeof(entry.note));
}

// The day's fields and a new exercise array; false when the bytes run short or memory does.
bool unpackDay(Reader& in, DayRecord& day) {
    day = DayRecord{};
    day.height = in.get<uint16_t>();
    day.weight = in.get<uint16_t>();
    day.bodyFat = in.get<uint16_t>();
    day.heightFraction = in.get<uint8_t>();
    day.weightFraction = in.get<uint8_t>();
    day.bodyFatFraction = in.get<uint8_t>();
    day.intensity = in.get<uint8_t>();
    day.targets = in.get<int16_t>();
    day.calories = in.get<int32_t>();
    day.protein = in.get<int32_t>();
    day.carbohydrate = in.get<int32_t>();
    day.fat = in.get<int32_t>();
    day.condition = in.get<uint8_t>();
    day.supplements = in.get<uint8_t>();
    in.text<uint16_t>(day.memo, sizeof(day.memo));
    in.text<uint8_t>(day.dateNote, sizeof(day.dateNote));
    uint32_t count = in.get<uint32_t>();
    // Every entry takes at least 15 bytes, so a count the bytes cannot hold is refused before
    // anything is allocated for it.
    if (!in.ok || count > (in.bytes.size() - in.at) / 15) return false;
    if (count == 0) return true;
    // The array belongs to the day before it is filled, so that unpackMonthDays can free it when a
    // later entry fails.
    day.exercises = new (std::nothrow) ExerciseEntry[count];
    if (!day.exercises) return false;
    day.exerciseCount = count;
    for (uint32_t i = 0; i < count && in.ok; ++i) {
        day.exercises[i] = ExerciseEntry{};
        unpackEntry(in, day.exercises[i]);
    }
    return in.ok;
}

// ---- the history ----

struct Step {
    // The day given to recordHistory, handed back by undo and redo.
    int32_t day;
    size_t prefix;       // bytes both states share before the change
    std::string before;  // the changed bytes as they were
    std::string after;   // and as the step left them
};

// Negative, so it can never equal applied.
constexpr long long kNoSavedState = -1;

std::deque<Step> steps;
size_t applied = 0;  // steps[0, applied) lead from the oldest kept state to the present one
// The packed form of the state at applied. New states are compared with it, and steps are applied
// to it.
std::string present;
long long savedAt = 0;  // the state the file holds, counted in steps applied; or none
size_t stepBytes = 0;

size_t bytesOf(const Step& step) { return step.before.size() + step.after.size() + sizeof(Step); }

void dropOldestStep() {
    stepBytes -= bytesOf(steps.front());
    steps.pop_front();
    --applied;
    // Positions shift down by one with the front step gone: 3 becomes 2. At 0 the saved state was
    // the one before that step, which can no longer be reached.
    savedAt = savedAt > 0 ? savedAt - 1 : kNoSavedState;
}

void dropUndoneSteps() {
    while (steps.size() > applied) {
        stepBytes -= bytesOf(steps.back());
        steps.pop_back();
    }
    // The saved state was among the undone ones: saved at 5 with 3 applied becomes none, while
    // saved at 3 stays.
    if (savedAt > static_cast<long long>(applied)) savedAt = kNoSavedState;
}

// The state a step leads to from `from`, replacing `replaced` bytes at its prefix with `with`;
// false when `from` is no state the step can apply to.
bool applyStep(const std::string& from, size_t prefix, const std::string& replaced,
               const std::string& with, std::string& to) {
    // The first test keeps the subtraction from wrapping. `to` must be a different string from
    // `from`, which is still read after `to` is written.
    if (prefix > from.size() || from.size() - prefix < replaced.size()) return false;
    if (from.compare(prefix, replaced.size(), replaced) != 0) return false;
    to.reserve(from.size() - replaced.size() + with.size());
    to.assign(from, 0, prefix);
    to += with;
    to.append(from, prefix + replaced.size(), std::string::npos);
    return true;
}

}  // namespace

std::string packMonthDays(const MonthProject& month) {
    std::string out;
    for (const DayRecord& day : month.days) packDay(out, day);
    return out;
}

bool unpackMonthDays(const std::string& packed, MonthProject& month) {
    // Everything is unpacked here first, so a failure leaves month as it was.
    DayRecord days[kDaySlots];
    Reader in{packed};
    int made = 0;
    bool ok = true;
    // made also counts the day that failed, so its partly filled array is freed below.
    for (; made < kDaySlots && ok; ++made) ok = unpackDay(in, days[made]);
    // Bytes left over mean that the state does not match the layout.
    ok = ok && in.at == packed.size();
    if (!ok) {
        for (int d = 0; d < made; ++d) delete[] days[d].exercises;
        return false;
    }
    // Has to come before the copy, which overwrites the old array pointers. The new arrays then
    // belong to month and are not deleted here.
    releaseMonthExercises(month);
    for (int d = 0; d < kDaySlots; ++d) month.days[d] = days[d];
    return true;
}

void resetHistory(const MonthProject& month) {
    // Also sets applied and savedAt to 0, so the month given here counts as the saved state until
    // told otherwise.
    releaseHistory();
    present = packMonthDays(month);
}

bool recordHistory(const MonthProject& month, int32_t day) {
    std::string packed = packMonthDays(month);
    // An unchanged month adds no step and leaves the undone steps available for redo.
    if (packed == present) return false;
    dropUndoneSteps();
    size_t shorter = packed.size() < present.size() ? packed.size() : present.size();
    size_t prefix = 0;
    while (prefix < shorter && packed[prefix] == present[prefix]) ++prefix;
    size_t suffix = 0;
    // The suffix may not overlap the prefix. From "aa" to "aaa" the prefix is 2 and no suffix is
    // allowed, so before is empty and after is "a"; an overlap would make the lengths below wrap.
    while (suffix < shorter - prefix &&
           packed[packed.size() - 1 - suffix] == present[present.size() - 1 - suffix])
        ++suffix;
    Step step{day, prefix, present.substr(prefix, present.size() - prefix - suffix),
              packed.substr(prefix, packed.size() - prefix - suffix)};
    stepBytes += bytesOf(step);
    steps.push_back(std::move(step));
    // The undone steps are gone, so applied now equals steps.size() and dropping from the front
    // lowers both together. The byte limit alone never drops the newest step, however large it is.
    ++applied;
    present = std::move(packed);
    while (steps.size() > kHistoryStepLimit || (stepBytes > kHistoryByteLimit && steps.size() > 1))
        dropOldestStep();
    return true;
}

bool canUndo() { return applied > 0; }
bool canRedo() { return applied < steps.size(); }

bool undoHistory(MonthProject& month, int32_t* day) {
    if (!canUndo()) return false;
    const Step& step = steps[applied - 1];
    std::string state;
    // Undo swaps the step's roles: the after bytes must be found in present and are replaced by
    // the before bytes.
    if (!applyStep(present, step.prefix, step.after, step.before, state)) return false;
    if (!unpackMonthDays(state, month)) return false;
    // present and applied move only once month has taken the state, so a failed undo changes
    // nothing.
    present = std::move(state);
    --applied;
    if (day) *day = step.day;
    return true;
}

bool redoHistory(MonthProject& month, int32_t* day) {
    if (!canRedo()) return false;
    // The first undone step lies just past the applied ones.
    const Step& step = steps[applied];
    std::string state;
    if (!applyStep(present, step.prefix, step.before, step.after, state)) return false;
    if (!unpackMonthDays(state, month)) return false;
    present = std::move(state);
    ++applied;
    if (day) *day = step.day;
    return true;
}

void markHistorySaved() { savedAt = static_cast<long long>(applied); }
void forgetHistorySaved() { savedAt = kNoSavedState; }
// After saving at 3 steps, an undo makes this false and a redo makes it true again.
bool historyAtSaved() { return savedAt == static_cast<long long>(applied); }
size_t historyStepCount() { return steps.size(); }
size_t historyUndoCount() { return applied; }
// Counts the steps only, not the packed present state.
size_t historyBytes() { return stepBytes; }

void releaseHistory() {
    // Swapping with an empty temporary gives the memory back, which clear() need not do.
    std::deque<Step>().swap(steps);
    std::string().swap(present);
    applied = 0;
    savedAt = 0;
    stepBytes = 0;
}
