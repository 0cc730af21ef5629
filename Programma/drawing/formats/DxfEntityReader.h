#pragma once
// Reads one entity of a DXF file into a record of the store's form: the
// groups each kind takes, its point lists (in file order), and the mirror
// of entities whose extrusion points down into the plane seen from above.

#include "drawing/formats/DxfEntityRecords.h"

#include <string>
#include <string_view>
#include <vector>

class DxfReader;

// An entity as read, before its names become handles.
struct DxfReadEntity {
    DxfEntityHeader header;
    DxfEntityData data;
    std::string layerName;
    std::string lineTypeName;
    std::string styleName;     // TEXT and MTEXT
    std::string blockName;     // INSERT and DIMENSION
    std::vector<DxfVertex> vertices;
    std::vector<DxfPoint3> controlPoints;
    std::vector<DxfPoint3> fitPoints;
    std::vector<double> knots;
    std::vector<double> weights;

    // Points the data's arrays at the lists above.
    void BindArrays();
};

class DxfEntityReader {
public:
    enum class Result {
        Entity,   // an entity of a kind the store keeps
        Skipped,  // another entity, passed over
        Ended,    // the file ended inside it, or a value was refused
    };

    DxfEntityReader(DxfReader& reader, bool textIsUtf8) : m_reader(reader), m_utf8(textIsUtf8) {}

    // Reads the entity whose "0"/name pair was just read; its groups end at
    // the next pair with code 0, which is left to be read again.
    Result Read(std::string_view name);
    DxfReadEntity& Entity() { return m_entity; }
    // Passes over the groups of the entity whose name pair was just read.
    Result Skip();

    // A value of the file as UTF-8.
    static std::string ToUtf8(std::string_view value, bool textIsUtf8);
    // The same into a string that keeps its room.
    static void AssignUtf8(std::string& target, std::string_view value, bool textIsUtf8);

    struct Kind;

private:
    void Reset(const Kind& kind);
    bool TakeCommon(const Kind& kind, int code);
    bool ReadGroups(const Kind& kind);
    Result ReadPolylineVertices();
    bool ReadVertex(DxfVertex& vertex, int16_t& flags);

    DxfReader& m_reader;
    bool m_utf8;
    DxfReadEntity m_entity;
};
