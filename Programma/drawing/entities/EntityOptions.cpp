#include "drawing/entities/EntityOptions.h"

#include "core/IniFile.h"

int g_ReverseTextOnMirror = 0;
double g_DefaultTextHeight = 10.0;

void LoadEntityOptions()
{
    CIniFile ini;
    g_ReverseTextOnMirror = ini.GetInt("Options", "MIRRTEXT", 0);
    g_DefaultTextHeight = ini.GetDouble("Options", "AltezzaTestoDefault", 10.0);
}
