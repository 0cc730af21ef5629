/*
 * Exercises the map that joins layers of referenced files under one key made of file name, bar and
 * layer name. Tables are filled, registered under a file, then switched through the map or listed
 * by CollectLayers into another table. Switching works on the registered tables themselves: the
 * tests read the changed flags back from them, so the tables have to stay alive while the map is
 * used.
 */
#include "resources/LayerNameMap.h"

#include "drawing/entities/TLXLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CTLXLayers& WithLayers(CTLXLayers& layers, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        layers.AddLayer(CTLXLayer(name));
    return layers;
}

std::vector<std::string> Names(const CTLXLayers& layers)
{
    std::vector<std::string> names;
    for (int i = 0; i < layers.GetCount(); ++i)
        names.push_back(layers.GetLayer(i).m_name.str());
    return names;
}

// What stands before the last bar is dropped, so the listed name XRef|F|Walls and the plain name
// Walls lead to the same key; two empty names still give a lone bar.
TEST(LayerNameMapTest, KeyTakesTheLayerNamePartAfterItsLastBar)
{
    EXPECT_EQ(CLayerNameMap::MakeKey("F.kv1", "Walls").str(), "F.kv1|Walls");
    EXPECT_EQ(CLayerNameMap::MakeKey("F.kv1", "XRef|F|Walls").str(), "F.kv1|Walls");
    EXPECT_EQ(CLayerNameMap::MakeKey("", "").str(), "|");
}

TEST(LayerNameMapTest, AFileReferencedTwiceSwitchesBothCopiesAndListsOnce)
{
    CTLXLayers first;
    CTLXLayers second;
    // A new table already holds layer 0, which is why the listing below has three names though two
    // were added; the tests further down call RemoveAll first.
    WithLayers(first, {"Walls", "Doors"});
    WithLayers(second, {"Walls", "Doors"});
    CLayerNameMap map;
    map.RegisterLayers("C:\\plans\\House.kv1", first, nullptr);
    map.RegisterLayers("C:\\plans\\House.kv1", second, nullptr);
    ASSERT_NE(map.Find("C:\\plans\\House.kv1|Walls"), nullptr);
    EXPECT_EQ(map.Find("C:\\plans\\House.kv1|Walls")->size(), 2u);
    EXPECT_EQ(first.FindLayerByName("Walls")->m_externalFile.str(), "C:\\plans\\House.kv1");

    map.SetOn("C:\\plans\\House.kv1", "XRef|House|Walls", 0);
    EXPECT_EQ(first.FindLayerByName("Walls")->m_on, 0);
    EXPECT_EQ(second.FindLayerByName("Walls")->m_on, 0);
    EXPECT_EQ(first.FindLayerByName("Doors")->m_on, 1);

    map.SetSnap("C:\\plans\\House.kv1", "Walls", 1);
    EXPECT_EQ(second.FindLayerByName("Walls")->m_on, 1) << "snap on also turns the layer on";
    map.SetPrint("C:\\plans\\House.kv1", "Walls", 0);
    EXPECT_EQ(first.FindLayerByName("Walls")->m_print, 0);
    map.SetOn("C:\\plans\\Other.kv1", "Walls", 0);
    EXPECT_EQ(first.FindLayerByName("Walls")->m_on, 1) << "an unregistered key changes nothing";

    CTLXLayers shown;
    shown.RemoveAll();
    map.CollectLayers("XRef", shown, 0);
    // Names are built from the prefix, the file name without folder and extension, and the layer,
    // in name order; the two registered copies of Walls give one entry.
    EXPECT_EQ(Names(shown), (std::vector<std::string>{"XRef|House|0", "XRef|House|Doors", "XRef|House|Walls"}));
    const CTLXLayer& walls = *shown.FindLayerByName("XRef|House|Walls");
    EXPECT_EQ(walls.m_externalFile.str(), "C:\\plans\\House.kv1");
    EXPECT_EQ(walls.m_add, 0);
    EXPECT_EQ(walls.m_select, 0);
    EXPECT_EQ(walls.m_lock, 1);
    EXPECT_EQ(walls.m_print, 0) << "on, snap and print keep the registered values";
}

TEST(LayerNameMapTest, SortById)
{
    CTLXLayers layers;
    layers.RemoveAll();
    CTLXLayer nine("Nine");
    nine.m_id = 9;
    CTLXLayer ten("Ten");
    ten.m_id = 10;
    // Ten goes in before Nine, so a listing in insertion order would fail, and so would ids
    // compared as unpadded text, where 10 sorts before 9.
    layers.AddLayer(ten, true);
    layers.AddLayer(nine, true);
    CLayerNameMap map;
    map.RegisterLayers("F", layers, nullptr);
    CTLXLayers byName;
    byName.RemoveAll();
    map.CollectLayers("MFile", byName, 0);
    EXPECT_EQ(Names(byName), (std::vector<std::string>{"MFile|F|Nine", "MFile|F|Ten"}));
    CTLXLayers byId;
    byId.RemoveAll();
    map.CollectLayers("", byId, 1);
    EXPECT_EQ(Names(byId), (std::vector<std::string>{"Nine", "Ten"})) << "9 before 10: zero-padded ids";
    EXPECT_EQ(byId.GetLayer(0).m_id, 9) << "copies keep their ids";
}

TEST(LayerNameMapTest, KeysEqualButForCaseAreListedOnce)
{
    CTLXLayers layers;
    layers.RemoveAll();
    layers.AddLayer(CTLXLayer("walls"));
    CTLXLayers other;
    other.RemoveAll();
    other.AddLayer(CTLXLayer("WALLS"));
    CLayerNameMap map;
    map.RegisterLayers("F", layers, nullptr);
    map.RegisterLayers("F", other, nullptr);
    // F|walls and F|WALLS are two keys to the map, so both are held, yet the listing merges them.
    EXPECT_EQ(map.GetCount(), 2);
    CTLXLayers shown;
    shown.RemoveAll();
    map.CollectLayers("XRef", shown, 0);
    EXPECT_EQ(shown.GetCount(), 1);
}

}  // namespace
