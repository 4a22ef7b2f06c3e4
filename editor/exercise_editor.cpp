// The add/edit dialog of exercises. (In progress.)
#include "app.h"

void editExercises(int) {}
