#pragma once

// The command categories, by the numbers "CadComm.cmd" and the command tables
// give them (CommandCategories.h gives their names from the string table).
// Macro holds the user commands only.
enum CommandCategory : int {
    kCategoryMacro,
    kCategoryDraw,
    kCategoryModify,
    kCategorySelection,
    kCategoryEdit,
    kCategoryTools,
    kCategoryWindow,
    kCategoryFormat,
    kCategorySnap,
    kCategoryInsert,
    kCategoryDimensions,
    kCategoryFile,
    kCategoryPrint,
    kCategoryCam,
    kCategoryMore,
    kCategoryCount
};
