// The program's own clipboard of exercise rows. (In progress.)
#include "app.h"

void copyExercises(int) {}
void pasteExercises() {}
void releaseExerciseClipboard() {}
int exerciseClipboardCount() { return 0; }
