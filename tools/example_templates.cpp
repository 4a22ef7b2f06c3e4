// Writes example routines as template files, with the program's own template encoder, so a
// new user has a day's exercises to load on the first day.
//   example_templates OUTPUT_FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "catalog.h"
#include "template_format.h"

namespace {

// Builds template files from a table of routines held in the program. For each routine, main turns
// the exercises into rows of text cells, has encodeTemplate make the bytes from them and writes
// these to the given folder under the routine's file name. The first file that cannot be written
// ends the run with 1, leaving the earlier ones in place; a wrong argument count gives 2.
struct Exercise {
    const char* name;
    int bodyPart;
    int weight;
    int reps;
    int sets;
    const char* note;
};

struct Routine {
    const char* fileName;  // UTF-8: a name on the build machine, stored so in the archive
    std::vector<Exercise> exercises;
};

// The number after each name is the index passed to bodyPartName. The rows with weight 0 carry a
// note saying that the body's own weight is used. Names and notes are plain literals in the
// execution character set, unlike the u8 file names.
const std::vector<Routine> kRoutines = {
    {u8"胸の日.tpl",
     {
         {"ベンチプレス", 3, 60, 10, 3, "ウォームアップを2セット"},
         {"インクラインダンベルベンチプレス", 3, 20, 10, 3, ""},
         {"ダンベルフライ", 3, 12, 12, 3, ""},
         {"ケーブルクロスオーバー", 3, 15, 15, 3, "胸を寄せきる"},
         {"ナローベンチプレス", 1, 40, 10, 3, ""},
         {"トライセプスプレスダウン", 1, 20, 12, 3, ""},
     }},
    {u8"背中の日.tpl",
     {
         {"デッドリフト", 4, 80, 8, 3, "腰を丸めない"},
         {"チンニング", 4, 0, 8, 3, "自重"},
         {"ラットプルダウン", 4, 45, 10, 3, ""},
         {"ベントオーバーローイング", 4, 50, 10, 3, ""},
         {"シュラッグ", 4, 60, 12, 3, ""},
         {"バーベルバイセップスカール", 0, 25, 10, 3, ""},
         {"ハンマーカール", 0, 10, 12, 3, ""},
     }},
    {u8"脚の日.tpl",
     {
         {"スクワット", 6, 80, 8, 4, "しゃがむ深さは太ももが床と平行まで"},
         {"レッグプレス", 6, 120, 10, 3, ""},
         {"レッグエクステンション", 6, 35, 12, 3, ""},
         {"レッグカール", 7, 30, 12, 3, ""},
         {"スティフレッグドデッドリフト", 7, 50, 10, 3, ""},
         {"カーフレイズ", 8, 40, 15, 3, ""},
     }},
    {u8"肩と腹の日.tpl",
     {
         {"ショルダープレス", 9, 40, 10, 3, ""},
         {"サイドレイズ", 9, 8, 12, 3, ""},
         {"フロントレイズ", 9, 8, 12, 3, ""},
         {"リアレイズ", 9, 6, 15, 3, ""},
         {"クランチ", 5, 0, 20, 3, "自重"},
         {"シットアップ", 5, 0, 15, 3, "自重"},
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    for (const Routine& routine : kRoutines) {
        std::vector<TemplateRow> rows;
        // Numbers restart with each routine, so the first bench press row begins "1" and has "60",
        // "10" and "3" in cells 3 to 5.
        int number = 0;
        for (const Exercise& exercise : routine.exercises) {
            TemplateRow row;
            row.cells[0] = std::to_string(++number);
            row.cells[1] = exercise.name;
            row.cells[2] = bodyPartName(exercise.bodyPart);
            row.cells[3] = std::to_string(exercise.weight);
            row.cells[4] = std::to_string(exercise.reps);
            row.cells[5] = std::to_string(exercise.sets);
            row.cells[6] = exercise.note;
            row.cellCount = kExerciseColumns;
            rows.push_back(row);
        }
        std::string bytes = encodeTemplate(rows);
        std::string path = std::string(argv[1]) + "/" + routine.fileName;
        FILE* file = std::fopen(path.c_str(), "wb");
        // Buffered bytes may only reach the disk in fclose, so its result counts as well.
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fclose(file) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
