#pragma once
// The program editor's memory-type grid as the usage figure sees it, and the usage text of the
// editor's status bar that the engine writes from it on its idle passes.

#include <QString>

struct EditorUsage {
    int rows = 4097;   // the grid's row count
    int usedRows = 0;  // how many of its source texts are not empty
    QString text;
};
