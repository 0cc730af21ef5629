/*
 * Holds two constant tables and the look-ups on them: languages by code or menu command, and help
 * pages by resource id. The results of the language look-ups point into the table, so callers
 * neither free them nor need to copy them, while a help topic is built as a new string for each
 * call. Nothing here changes at run time, so the calls need no order.
 */
#include "app/LanguageTable.h"

#include "app/MainFrameCommands.h"

#include <algorithm>
#include <iterator>

namespace {

// A row's position must equal its code, because FindLanguage uses the code as the index; a new
// language goes at the end, together with a larger kLanguageCount. English is the one row with an
// empty suffix, no language file and a local manual. The other rows have a null manual and name a
// .strings file.
const LanguageRow kLanguages[kLanguageCount] = {
    {0, "Italiano", ID_LANGUAGE_ITALIAN, "HtmlHelp/cshelp_it/", "cshelp_it.txt", "%d %B %Y", "_it",
     "Velmora_it.strings", nullptr},
    {1, "English", ID_LANGUAGE_ENGLISH, "HtmlHelp/cshelp/", "cshelp.txt", "%B %d, %Y ", "", nullptr,
     "velmora_help.chm"},
    {2, "Deutsch", ID_LANGUAGE_GERMAN, "HtmlHelp/cshelp_de/", "cshelp_de.txt", "%d %B %Y", "_de",
     "Velmora_de.strings", nullptr},
    {3, "Francais", ID_LANGUAGE_FRENCH, "HtmlHelp/cshelp_fr/", "cshelp_fr.txt", "%d %B %Y", "_fr",
     "Velmora_fr.strings", nullptr},
    {4, "Espanol", ID_LANGUAGE_SPANISH, "HtmlHelp/cshelp_es/", "cshelp_es.txt", "%d %B %Y", "_es",
     "Velmora_es.strings", nullptr},
    {5, "Português", ID_LANGUAGE_PORTUGUESE, "HtmlHelp/cshelp_pt/", "cshelp_pt.txt", "%d %B %Y", "_pt",
     "Velmora_pt.strings", nullptr},
};

// Both ends belong to the range. A resource with a page of its own has first equal to last, while
// {479, 483} gives one page to five ids.
struct TopicRange {
    unsigned first;
    unsigned last;
    const char* page;
};

// Sorted by id.
const TopicRange kTopics[] = {
    {104, 104, "AUG.70.010.01.htm"}, {108, 108, "AUG.70.030.01.htm"}, {109, 109, "AUG.70.030.02.htm"},
    {110, 110, "AUG.70.030.03.htm"}, {130, 130, "AUG.70.001.htm"},    {131, 131, "AUG.70.011.htm"},
    {140, 140, "AUG.70.068.htm"},    {143, 143, "AUG.70.069.htm"},    {154, 154, "AUG.70.042.htm"},
    {164, 164, "AUG.70.098.htm"},    {171, 171, "AUG.70.060.htm"},    {173, 173, "AUG.70.063.htm"},
    {176, 176, "AUG.70.064.htm"},    {186, 186, "AUG.70.071.htm"},    {192, 192, "AUG.70.073.htm"},
    {195, 195, "AUG.70.091.htm"},    {197, 197, "AUG.70.070.htm"},    {199, 199, "AUG.70.067.htm"},
    {200, 200, "AUG.70.072.htm"},    {202, 202, "AUG.70.066.htm"},    {203, 203, "AUG.70.061.htm"},
    {206, 206, "AUG.70.093.htm"},    {208, 208, "AUG.70.097.htm"},    {215, 215, "AUG.70.100.htm"},
    {216, 216, "AUG.70.104.htm"},    {217, 217, "AUG.70.105.htm"},    {220, 220, "AUG.70.106.htm"},
    {223, 223, "AUG.70.107.htm"},    {225, 225, "AUG.70.109.htm"},    {226, 226, "AUG.70.110.htm"},
    {236, 236, "AUG.25.074.htm"},    {312, 312, "AUG.51.007.htm"},    {315, 315, "AUG.17.089.htm"},
    {316, 316, "AUG.17.092.htm"},    {319, 319, "AUG.20.007.htm"},    {320, 320, "AUG.18.180.htm"},
    {326, 326, "AUG.17.067.htm"},    {329, 329, "AUG.17.134.htm"},    {330, 330, "AUG.17.019.htm"},
    {349, 349, "AUG.51.005.htm"},    {362, 362, "AUG.20.025.htm"},    {364, 364, "AUG.22.099.htm"},
    {462, 463, "AUG.19a.236.htm"},   {472, 472, "AUG.17.004.htm"},    {475, 475, "AUG.17.053.htm"},
    {479, 483, "AUG.25.068.htm"},    {488, 488, "AUG.17.004.htm"},    {489, 489, "AUG.70.010.19.htm"},
    {493, 493, "AUG.70.010.06.htm"}, {497, 497, "AUG.70.010.09.htm"}, {498, 498, "AUG.70.074.htm"},
    {504, 504, "AUG.60.011.htm"},    {505, 505, "AUG.60.142a.htm"},   {507, 507, "AUG.60.142e.htm"},
    {508, 512, "AUG.60.162g.htm"},   {513, 513, "AUG.60.151.htm"},    {514, 514, "AUG.60.152a.htm"},
    {515, 515, "AUG.60.152.htm"},    {518, 518, "AUG.60.072.htm"},    {519, 519, "AUG.60.162g.htm"},
    {521, 521, "AUG.60.092.htm"},    {533, 533, "AUG.60.132.htm"},    {534, 534, "AUG.60.112.htm"},
    {535, 535, "AUG.60.052.htm"},    {537, 540, "AUG.51.004.htm"},    {541, 541, "AUG.70.040.01.htm"},
    {542, 542, "AUG.70.040.02.htm"}, {543, 543, "AUG.70.040.03.htm"}, {544, 544, "AUG.70.040.04.htm"},
    {545, 545, "AUG.70.041.htm"},    {546, 546, "AUG.70.043.htm"},    {547, 547, "aug.60.134.htm"},
    {551, 551, "AUG.70.062.htm"},    {552, 552, "hidd_info_cam.htm"}, {553, 553, "hidd_info_cad.htm"},
    {559, 559, "AUG.70.052.htm"},    {561, 561, "AUG.70.054.htm"},    {562, 562, "AUG.70.010.02.htm"},
    {563, 563, "AUG.70.010.03.htm"}, {564, 564, "AUG.70.010.04.htm"}, {565, 565, "AUG.70.010.05.htm"},
    {566, 566, "AUG.70.010.07.htm"}, {567, 567, "AUG.70.010.08.htm"}, {568, 568, "AUG.70.075.htm"},
    {569, 569, "AUG.70.076.htm"},    {570, 570, "AUG.70.077.htm"},    {571, 571, "AUG.70.078.htm"},
    {572, 572, "AUG.70.079.htm"},    {573, 573, "AUG.70.080.htm"},    {574, 574, "AUG.70.010.12.htm"},
    {575, 575, "AUG.70.090.htm"},    {576, 576, "AUG.70.010.10.htm"}, {577, 577, "AUG.70.082.htm"},
    {578, 578, "AUG.70.083.htm"},    {579, 579, "AUG.70.084.htm"},    {580, 580, "AUG.70.085.htm"},
    {581, 581, "AUG.70.086.htm"},    {582, 582, "AUG.70.087.htm"},    {583, 583, "AUG.70.088.htm"},
    {584, 584, "AUG.70.089.htm"},    {585, 585, "AUG.70.010.11.htm"}, {586, 586, "AUG.70.010.13.htm"},
    {587, 587, "AUG.70.010.14.htm"}, {588, 588, "AUG.70.010.16.htm"}, {589, 589, "AUG.70.010.17.htm"},
    {590, 590, "AUG.70.065.htm"},    {591, 591, "AUG.70.081.htm"},    {592, 592, "AUG.70.092.htm"},
    {593, 593, "AUG.70.023.htm"},    {594, 594, "AUG.70.094.htm"},    {595, 595, "AUG.70.095.htm"},
    {596, 596, "AUG.70.096.htm"},    {597, 597, "AUG.70.010.15.htm"}, {599, 599, "AUG.70.099.htm"},
    {600, 600, "AUG.70.102.htm"},    {601, 601, "AUG.70.103.htm"},    {602, 602, "AUG.70.010.18.htm"},
    {603, 603, "AUG.70.108.htm"},    {604, 604, "AUG.70.111.htm"},    {605, 605, "AUG.70.112.htm"},
};

}  // namespace

// The range check comes before the indexing, so a code read from settings can be passed unchecked:
// 2 gives the Deutsch row, while -1 and 6 give null.
const LanguageRow* FindLanguage(int code)
{
    return code >= 0 && code < kLanguageCount ? &kLanguages[code] : nullptr;
}

// Searches by command, since command ids need not follow the order of the codes.
// ID_LANGUAGE_GERMAN, for example, gives the row with code 2.
const LanguageRow* FindLanguageCommand(unsigned commandId)
{
    const auto it = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                 [commandId](const LanguageRow& row) { return row.commandId == commandId; });
    // The iterator over a plain array is already a pointer to the row, so it can be returned
    // directly.
    return it == std::end(kLanguages) ? nullptr : it;
}

// Takes the first range that holds the id. 481 lies in 479..483 and gives "::/AUG.25.068.htm"; 477
// falls between two ranges and gives an empty string. The search runs from the start and does not
// rely on the sorting, but if ranges overlapped, the earlier one would win.
CString HelpTopicOf(unsigned resourceId)
{
    const auto it = std::find_if(std::begin(kTopics), std::end(kTopics), [resourceId](const TopicRange& range) {
        return resourceId >= range.first && resourceId <= range.last;
    });
    // The prefix is added only to a page that was found, so callers can test for an empty string
    // to learn that there is no topic.
    return it == std::end(kTopics) ? CString() : CString("::/") + it->page;
}
