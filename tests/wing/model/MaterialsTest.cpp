/*
 * Checks the material list and its entries against an in-memory settings object: defaults, loading
 * and saving, Id assignment, weight units and filling a combo box. Entries move between CMaterials
 * and CIniFile through numbered sections, and the tests look at both ends, so a stored key and the
 * value read back are pinned separately. Weight texts depend on the global units pointer
 * g_UnitsOfMeasure, which InchUnits swaps for a scope. RecordingCombo takes the place of a real
 * control and keeps what FillCombo sends to it.
 */
#include "wing/model/MaterialCombo.h"
#include "wing/model/Materials.h"

#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// Keeps texts and data as parallel vectors, so one index addresses a row's text and its item data.
class RecordingCombo : public IMaterialCombo
{
public:
    void ResetContent() override
    {
        texts.clear();
        data.clear();
        // FillCombo is expected to select -1 for an empty list, so the reset value is -2: a
        // missing SetCurSel call then fails the test instead of looking like "nothing selected".
        selected = -2;
    }
    int AddString(const CString& text) override
    {
        texts.emplace_back(text.c_str());
        // Gives the new row its data slot at once, because SetItemData writes by index without
        // growing the vector.
        data.push_back(0);
        return static_cast<int>(texts.size()) - 1;
    }
    // The index must be one that AddString returned since the last ResetContent; there is no range
    // check.
    void SetItemData(int index, long value) override { data[index] = value; }
    void SetCurSel(int index) override { selected = index; }

    std::vector<std::string> texts;
    std::vector<long> data;
    int selected = -2;
};

// Inch mode for the test's lifetime.
class InchUnits
{
public:
    InchUnits() : m_saved(g_UnitsOfMeasure)
    {
        m_units.SetUnitCode(CDialUnitaMisura::unitInches);
        // The global points into this object while it lives. The old pointer was saved in the
        // initializer list, before this assignment, and the destructor puts it back before m_units
        // is destroyed.
        g_UnitsOfMeasure = &m_units;
    }
    ~InchUnits() { g_UnitsOfMeasure = m_saved; }

private:
    CDialUnitaMisura m_units;
    CDialUnitaMisura* m_saved;
};

// Ids in list order, not sorted, so a comparison checks positions as well as values.
std::vector<int32_t> Ids(const CMaterials& list)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < list.GetSize(); ++i)
        ids.push_back(list.GetAt(i)->m_Id);
    return ids;
}

TEST(MaterialsDatabase, EmptySettingsGiveTheTwentyFourDefaults)
{
    // Nothing is written to the settings, so LoadFrom finds no stored count and falls back to the
    // default table.
    CIniFile ini("materials.ini", 1);
    CMaterials list;
    ASSERT_EQ(list.LoadFrom(ini), 1);
    ASSERT_EQ(list.GetSize(), 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(list.GetAt(i)->m_Id, i + 1);
    EXPECT_EQ(list.GetAt(3)->m_Nome, "Medium Balsa");
    EXPECT_DOUBLE_EQ(list.GetAt(3)->m_Peso, 125.0);
    EXPECT_EQ(list.GetAt(23)->m_Nome, "Solartex");
    EXPECT_EQ(list.GetAt(23)->m_TipoPeso, CMaterial::kPerArea);
}

TEST(MaterialsDatabase, SavedListReadsBackAndAHugeCountIsRefused)
{
    CIniFile ini("materials.ini", 1);
    CMaterials list;
    list.FillDefaults();
    list.GetAt(2)->m_Descrizione = "quarter grain";
    list.SaveTo(ini);
    EXPECT_EQ(ini.GetInt("MAT", "Num", 0), 24);
    CMaterials read;
    ASSERT_EQ(read.LoadFrom(ini), 1);
    ASSERT_EQ(read.GetSize(), 24);
    EXPECT_EQ(read.GetAt(2)->m_Descrizione, "quarter grain");
    EXPECT_DOUBLE_EQ(read.GetAt(20)->m_Peso, 0.3);
    // The refused load must also leave the list alone: read still holds its 24 entries afterwards.
    ini.WriteInt("MAT", "Num", 1000000000);
    EXPECT_EQ(read.LoadFrom(ini), 0);
    EXPECT_EQ(read.GetSize(), 24);
}

// An entry without its Id takes the largest Id read before it plus one.
TEST(MaterialsDatabase, AnEntryWithoutAnIdTakesTheNextOne)
{
    CIniFile ini("materials.ini", 1);
    ini.WriteInt("MAT", "Num", 4);
    ini.WriteInt("MAT_#0", "Id", 7);
    ini.WriteString("MAT_#1", "Nome", "Unnumbered");
    ini.WriteInt("MAT_#2", "Id", 2);
    CMaterials list;
    ASSERT_EQ(list.LoadFrom(ini), 1);
    // The second entry has no Id and follows 7, so it gets 8. The third keeps its stored 2. The
    // fourth has no section at all and gets 9, from the largest Id so far (8) and not from the 2
    // just before it.
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{7, 8, 2, 9}));
    EXPECT_EQ(list.GetAt(1)->m_Nome, "Unnumbered");
    EXPECT_EQ(list.GetAt(3)->m_Nome, "Default");
}

// A new material has Id -1, which marks it as unset. Save then writes the Id alone, and Load stops
// after reading it, so the name already in the object survives.
TEST(Material, WithoutAnIdStoresOnlyTheIdAndKeepsItsFieldsOnLoad)
{
    CIniFile ini("materials.ini", 1);
    CMaterial stored;
    stored.m_Nome = "Scrap";
    stored.Save(ini, 0, "Spar_#3");
    // The fallback 0 differs from -1, which proves that the Id was really written. The section
    // name is the prefix, an underscore, then MAT_# and the index; an empty or null prefix drops
    // the underscore too.
    EXPECT_EQ(ini.GetInt("Spar_#3_MAT_#0", "Id", 0), -1);
    EXPECT_EQ(ini.GetString("Spar_#3_MAT_#0", "Nome", "none"), "none");
    CMaterial read;
    read.m_Nome = "Kept";
    read.Load(ini, 0, "Spar_#3");
    EXPECT_EQ(read.m_Id, -1);
    EXPECT_EQ(read.m_Nome, "Kept");
    EXPECT_EQ(CMaterial::GetSectionName(0, ""), "MAT_#0");
    EXPECT_EQ(CMaterial::GetSectionName(2, nullptr), "MAT_#2");
}

TEST(Material, AWeightThatIsNotFiniteKeepsTheCurrentOne)
{
    CIniFile ini("materials.ini", 1);
    ini.WriteInt("MAT_#0", "Id", 4);
    // The weight is stored as text, so a word such as nan can reach the number parser. The Id
    // beside it is still taken.
    ini.WriteString("MAT_#0", "Peso", "nan");
    CMaterial material;
    material.m_Peso = 90.0;
    material.Load(ini, 0, nullptr);
    EXPECT_EQ(material.m_Id, 4);
    EXPECT_DOUBLE_EQ(material.m_Peso, 90.0);
}

TEST(Material, FormatsTheWeightInTheUnitsShown)
{
    CMaterials list;
    list.FillDefaults();
    EXPECT_EQ(list.GetAt(3)->FormatWeight(), "125.00000 gr/dmc");
    // Weights per area are stored in a unit 100 times larger than the one shown: 0.6 * 100 = 60.
    EXPECT_EQ(list.GetAt(21)->FormatWeight(), "60.00000 gr/mq");
    // From here to the end of the test the units are inches: 125 * 0.99885 = 124.85594 and 0.6 *
    // 0.32771 = 0.19662.
    InchUnits inches;
    EXPECT_EQ(list.GetAt(3)->FormatWeight(), "124.85594 oz/cu ft");
    EXPECT_EQ(list.GetAt(21)->FormatWeight(), "0.19662 oz/sq ft");
    CMaterial odd;
    // The valid types are the single bits 1, 2 and 4, so 3 is no type: it has no name, a factor of
    // 1 and index 0. An index outside the three choices leaves the type unchanged.
    odd.m_TipoPeso = 3;
    EXPECT_EQ(odd.GetWeightTypeName(), "");
    EXPECT_DOUBLE_EQ(odd.GetUnitFactor(), 1.0);
    EXPECT_EQ(odd.GetWeightTypeIndex(), 0);
    odd.SetWeightTypeIndex(5);
    EXPECT_EQ(odd.m_TipoPeso, 3);
    odd.SetWeightTypeIndex(2);
    EXPECT_EQ(odd.m_TipoPeso, CMaterial::kPerLength);
}

// The keys are spelled out here because a save and load round trip would still pass if both sides
// changed a name together.
TEST(Material, ReadsAndWritesItsKeysByTheirStoredNames)
{
    CIniFile ini("materials.ini", 1);
    ini.WriteInt("Rib_MAT_#0", "Id", 12);
    ini.WriteString("Rib_MAT_#0", "Nome", "Spruce");
    ini.WriteString("Rib_MAT_#0", "Descrizione", "straight grain");
    ini.WriteInt("Rib_MAT_#0", "TipoPeso", 4);
    ini.WriteString("Rib_MAT_#0", "Peso", "4.25000000");
    CMaterial read;
    read.Load(ini, 0, "Rib");
    EXPECT_EQ(read.m_Id, 12);
    EXPECT_EQ(read.m_Nome, "Spruce");
    EXPECT_EQ(read.m_Descrizione, "straight grain");
    EXPECT_EQ(read.m_TipoPeso, CMaterial::kPerLength);
    EXPECT_DOUBLE_EQ(read.m_Peso, 4.25);

    read.m_Peso = 0.6;
    read.Save(ini, 2, nullptr);
    EXPECT_EQ(ini.GetInt("MAT_#2", "Id", 0), 12);
    EXPECT_EQ(ini.GetString("MAT_#2", "Nome", ""), "Spruce");
    EXPECT_EQ(ini.GetString("MAT_#2", "Descrizione", ""), "straight grain");
    EXPECT_EQ(ini.GetInt("MAT_#2", "TipoPeso", 0), 4);
    // The weight is written with eight decimals.
    EXPECT_EQ(ini.GetString("MAT_#2", "Peso", ""), "0.60000000");
}

TEST(Material, NamesUnitsAndFactorsOfEachWeightType)
{
    struct Case
    {
        int32_t type;
        int index;
        const char* name;
        const char* mmUnit;
        double mmFactor;
        const char* inchUnit;
        // Both factors apply to the stored weight, not to the millimetre figure: an area weight of
        // 2.0 shows as 200 gr/mq or about 0.655 oz/sq ft.
        double inchFactor;
    };
    const Case cases[] = {
        {1, 0, "Weight/Volume", "gr/dmc", 1.0, "oz/cu ft", 0.9988475054297503},
        {2, 1, "Weight/Area", "gr/mq", 100.0, "oz/sq ft", 0.32770650043199956},
        {4, 2, "Weight/Length", "gr/dm", 1.0, "oz/ft", 0.10751514855951524},
        {0, 0, "", "", 1.0, "", 1.0},
        {8, 0, "", "", 1.0, "", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMaterial material;
        material.m_TipoPeso = c.type;
        material.m_Peso = 2.0;
        EXPECT_EQ(material.GetWeightTypeName(), c.name);
        EXPECT_EQ(material.GetWeightTypeIndex(), c.index);
        EXPECT_EQ(material.GetUnitText(), c.mmUnit);
        EXPECT_DOUBLE_EQ(material.GetWeightInUnits(), 2.0 * c.mmFactor);
        {
            // The inner block ends the inch mode before the next case checks its millimetre
            // values.
            InchUnits inches;
            EXPECT_EQ(material.GetUnitText(), c.inchUnit);
            EXPECT_DOUBLE_EQ(material.GetWeightInUnits(), 2.0 * c.inchFactor);
        }
        // Unknown types also report index 0, so index and type convert back and forth only for the
        // named ones.
        if (c.name[0]) {
            CMaterial picked;
            picked.SetWeightTypeIndex(c.index);
            EXPECT_EQ(picked.m_TipoPeso, c.type);
        }
    }
}

TEST(MaterialsDatabase, TheDefaultTableInItsOrder)
{
    struct Entry
    {
        const char* name;
        int32_t type;
        double weight;
    };
    const Entry expected[] = {
        {"Ultra Light Balsa", 1, 70.0},   {"Light Balsa", 1, 90.0},
        {"Light Medium Balsa", 1, 100.0}, {"Medium Balsa", 1, 125.0},
        {"Medium Hard Balsa", 1, 175.0},  {"Hard Balsa", 1, 225.0},
        {"Very Light Plywood (Balsa)", 1, 200.0}, {"Light Plywood", 1, 450.0},
        {"Medium Plywood", 1, 650.0},     {"Hard Plywood", 1, 850.0},
        {"Obeche", 1, 390.0},             {"Spruce", 1, 450.0},
        {"Pine", 1, 500.0},               {"Birch", 1, 650.0},
        {"Beech", 1, 800.0},              {"Light Foam", 1, 25.0},
        {"Medium Foam", 1, 35.0},         {"Hard Foam", 1, 50.0},
        {"Carbon fiber", 1, 1500.0},      {"Fiberglass", 1, 2500.0},
        {"Very light covering", 2, 0.3},  {"Light covering", 2, 0.6},
        {"Oracover", 2, 0.8},             {"Solartex", 2, 0.9},
    };
    CMaterials list;
    list.FillDefaults();
    // Stops the test on a size mismatch, as the loop below indexes expected by the list's size.
    ASSERT_EQ(list.GetSize(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < list.GetSize(); ++i) {
        SCOPED_TRACE(i);
        const CMaterial& material = *list.GetAt(i);
        EXPECT_EQ(material.m_Id, i + 1);
        EXPECT_EQ(material.m_Nome, expected[i].name);
        EXPECT_EQ(material.m_Descrizione, "");
        EXPECT_EQ(material.m_TipoPeso, expected[i].type);
        EXPECT_DOUBLE_EQ(material.m_Peso, expected[i].weight);
    }
}

TEST(MaterialsIds, NewEntriesTakeTheLargestIdPlusOne)
{
    CMaterials list;
    list.AddNew()->m_Id = 7;
    EXPECT_EQ(list.AddNew()->m_Id, 8);
    CMaterial copy;
    copy.m_Id = 3;
    // AddCopy ignores the copy's own Id 3 and numbers it 9, after the largest Id, 8. Removing 8
    // later does not renumber the others.
    EXPECT_EQ(list.GetAt(list.AddCopy(copy))->m_Id, 9);
    EXPECT_EQ(list.FindIndexById(8), 1);
    EXPECT_EQ(list.GetById(42), nullptr);
    list.RemoveById(8);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{7, 9}));
}

// Past the largest int a new entry takes the smallest free positive Id: a
// negative one would store nothing but itself and lose the entry's fields.
TEST(MaterialsIds, AnIdAtTheLargestIntGivesTheSmallestFreeOne)
{
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    struct Case
    {
        std::vector<int32_t> ids;
        int32_t expected;
    };
    // In the third case 1, 2 and 4 are taken, in mixed order and with a duplicate, so 3 is the
    // first gap. In the last case -1 and 0 do not count as positive Ids, so 1 is free.
    const Case cases[] = {
        {{kTop}, 1},
        {{1, 2, kTop}, 3},
        {{2, kTop, 1, 1, 4}, 3},
        {{-1, 0, kTop}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.ids));
        CMaterials list;
        for (int32_t id : c.ids)
            list.AddNew()->m_Id = id;
        EXPECT_EQ(list.AddNew()->m_Id, c.expected);
        // Frees the Id again, so AddNew, AddCopy and InsertCopyById each start from the same list
        // and must give the same answer.
        list.RemoveById(c.expected);
        CMaterial copy;
        copy.m_Id = kTop;
        EXPECT_EQ(list.GetAt(list.AddCopy(copy))->m_Id, c.expected);
        list.RemoveById(c.expected);
        CMaterial unnumbered;
        unnumbered.m_Id = -1;
        list.InsertCopyById(unnumbered);
        // A copy without an Id has no place in the ascending order; it is numbered and goes to the
        // end.
        EXPECT_EQ(list.GetAt(list.GetSize() - 1)->m_Id, c.expected);
    }

    CIniFile ini("materials.ini", 1);
    ini.WriteInt("MAT", "Num", 3);
    ini.WriteInt("MAT_#0", "Id", 1);
    ini.WriteInt("MAT_#1", "Id", kTop);
    ini.WriteString("MAT_#2", "Nome", "Unnumbered");
    CMaterials read;
    ASSERT_EQ(read.LoadFrom(ini), 1);
    // Loading follows the same rule: the largest Id cannot be raised and 1 is taken, so the third
    // entry gets 2. Being positive, that Id lets the name survive the save and reload below.
    EXPECT_EQ(Ids(read), (std::vector<int32_t>{1, kTop, 2}));
    read.SaveTo(ini);
    CMaterials again;
    ASSERT_EQ(again.LoadFrom(ini), 1);
    EXPECT_EQ(again.GetAt(2)->m_Nome, "Unnumbered");
}

TEST(MaterialsIds, InsertCopyByIdKeepsAscendingOrder)
{
    CMaterials list;
    for (int32_t id : {1, 3, 8})
        list.AddNew()->m_Id = id;
    CMaterial five;
    five.m_Id = 5;
    five.m_Nome = "new";
    list.InsertCopyById(five);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 3, 5, 8}));
    // A duplicate Id is accepted and placed next to its equal; nothing is replaced or renumbered.
    list.InsertCopyById(five);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 3, 5, 5, 8}));
    EXPECT_EQ(list.GetAt(3)->m_Nome, "new");
    CMaterial target;
    list.CopyMaterialTo(target, 5);
    EXPECT_EQ(target.m_Nome, "new");
    // An Id that is not in the list does not leave the target as it was: it ends up with Id 1,
    // which is also the Id of the list's first entry.
    list.CopyMaterialTo(target, 99);
    EXPECT_EQ(target.m_Id, 1);
}

TEST(MaterialFillCombo, ListsOnlyTheMaskedTypesAndSelectsTheMaterial)
{
    CMaterials list;
    list.FillDefaults();
    RecordingCombo combo;
    CMaterial chosen;
    chosen.m_Id = 23;
    // The mask leaves the four coverings, Ids 21 to 24. Item data carries the material's Id, so Id
    // 23 sits in row 2, and that row is selected.
    chosen.FillCombo(combo, list, CMaterial::kPerArea, nullptr);
    ASSERT_EQ(combo.texts.size(), 4u);
    EXPECT_EQ(combo.texts[0], "#21 Very light covering - 30.00000 gr/mq");
    EXPECT_EQ(combo.data[2], 23);
    EXPECT_EQ(combo.selected, 2);
    CMaterial fallback;
    fallback.m_Id = 4;
    fallback.m_Nome = "Medium Balsa";
    fallback.m_Peso = 125.0;
    CMaterial none;
    // A fallback adds a row in front with data -1, even though its own type is outside the mask.
    // The unset material has Id -1 and so selects that row. The count of 5, not 9, shows that the
    // combo is emptied first.
    none.FillCombo(combo, list, CMaterial::kPerArea, &fallback);
    ASSERT_EQ(combo.texts.size(), 5u);
    EXPECT_EQ(combo.texts[0], "Default = #4 Medium Balsa - 125.00000 gr/dmc");
    EXPECT_EQ(combo.data[0], -1);
    EXPECT_EQ(combo.selected, 0);
    // No default material is weighed by length and there is no fallback, so the rows of the
    // previous call are cleared and the selection is -1.
    none.FillCombo(combo, list, CMaterial::kPerLength, nullptr);
    EXPECT_TRUE(combo.texts.empty());
    EXPECT_EQ(combo.selected, -1);
}

} // namespace
