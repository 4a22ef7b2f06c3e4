// Save, Save As, Open and the templates: the dialogs and messages around the file formats.
// (In progress.)
#include "app.h"

bool saveProject(int) { return false; }
bool openProject(const char*) { return false; }
