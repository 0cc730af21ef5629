#pragma once
// The writer of ASCII DXF files. Pairs are written as the group code in
// decimal on one line and the value on the next, every line ending CR LF;
// reals with six decimals and never an exponent, independently of the
// locale; texts in Windows-1252 with line breaks turned into blanks. The
// file is written beside its target and replaces it only when it is closed
// whole (DxfFileClose), so a failed save leaves the old file as it was.
//
// A writing context carries the layer, line type, text style, colour and
// line weight of the entity being written. Sections, tables and blocks form
// a small state machine: each section once per file, each table once inside
// TABLES, one block at a time inside BLOCKS; calls out of order write
// nothing and return 0. An entity is written whole or not at all: one with a
// value that cannot be written (not finite) leaves no pair in the file.

#include "drawing/formats/DxfEntityRecords.h"
#include "drawing/formats/DxfTableRecords.h"

#include "platform/SafeFileWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Section codes.
constexpr int DXF_SECTION_HEADER = 1;
constexpr int DXF_SECTION_TABLES = 4;
constexpr int DXF_SECTION_BLOCKS = 8;
constexpr int DXF_SECTION_ENTITIES = 16;

struct DxfWriter {
    CSafeFileWriter file;
    std::string out;        // pairs not yet written to the file
    std::string entity;     // the entity being written
    bool inEntity = false;
    bool entityFailed = false;
    bool ioFailed = false;
    std::string layerName = "0";
    std::string lineTypeName;
    std::string textStyleName;
    int32_t color = 256;
    int32_t lineWeight = 0;
    unsigned sectionsWritten = 0;
    int openSection = 0;   // BLOCKS with a block open: 8 + 16
    unsigned tablesWritten = 0;
    int openTable = 0;
};

// Null after the message "Cannot write file  " + name when the file cannot
// be created.
std::unique_ptr<DxfWriter> DxfWriterOpen(const char* fileName);
// Writes 0/"EOF" and puts the file in place: 1. 0 while a section is open
// (nothing written), or when the file could not be written (message shown,
// the old file kept).
int DxfFileClose(DxfWriter& writer);

int DxfWriteString(DxfWriter& writer, int code, std::string_view text);
int DxfWriteInt(DxfWriter& writer, int code, int32_t value);
int DxfWriteReal(DxfWriter& writer, int code, double value);

int DxfBeginSection(DxfWriter& writer, int code);
int DxfEndSection(DxfWriter& writer);
int DxfBeginTable(DxfWriter& writer, int type);
int DxfEndTable(DxfWriter& writer);
int DxfBeginBlock(DxfWriter& writer, const char* name, const char* layerName, double baseX,
                  double baseY, int32_t flags);
int DxfEndBlock(DxfWriter& writer);

// A null layer name changes nothing; a null line type gives none.
void DxfWriterSetLayer(DxfWriter& writer, const char* layerName, const char* lineTypeName);
void DxfWriterSetColor(DxfWriter& writer, int32_t color);
void DxfWriterSetLineWeight(DxfWriter& writer, int32_t lineWeight);
void DxfWriterSetTextStyle(DxfWriter& writer, const char* name);

// Table entries, only while their table is open. A layer's missing line
// type is written "Continuous"; a layer that is off has a negative colour.
int DxfWriteLayerEntry(DxfWriter& writer, const DxfLayerRecord& layer, const char* lineTypeName);
int DxfWriteLineTypeEntry(DxfWriter& writer, const DxfLineTypeRecord& lineType);
int DxfWriteStyleEntry(DxfWriter& writer, const DxfTextStyleRecord& style);
int DxfWriteDimStyleEntry(DxfWriter& writer, const DxfDimStyleRecord& style);

// Entities, only while the ENTITIES section or a block is open. thickness is
// the header's: a point writes it unless 0; a kind that writes the line
// weight as 39 writes it, when above 0, only without a weight.
int DxfWriteLine(DxfWriter& writer, const DxfLineRecord& line, double thickness = 0.0);
int DxfWritePoint(DxfWriter& writer, const DxfPointRecord& point, double thickness);
int DxfWriteCircle(DxfWriter& writer, const DxfCircleRecord& circle, double thickness = 0.0);
int DxfWriteArc(DxfWriter& writer, const DxfArcRecord& arc, double thickness);
int DxfWriteSolid(DxfWriter& writer, const DxfSolidRecord& solid);
// styleName: the text's own style, else the writer's when it has one.
int DxfWriteText(DxfWriter& writer, const DxfTextRecord& text, const char* styleName);
int DxfWriteInsert(DxfWriter& writer, const DxfInsertRecord& insert, const char* blockName);
int DxfWritePolyline(DxfWriter& writer, const DxfPolylineRecord& polyline, double thickness = 0.0);
// A POLYLINE along the spline (release 12 has no SPLINE entity); 0 when the
// spline gives fewer than two points.
int DxfWriteSpline(DxfWriter& writer, const DxfSplineRecord& spline, double thickness = 0.0);
// The overrides are written where they differ from the style's values; the
// style is named only when it is the dimension's own.
int DxfWriteDimension(DxfWriter& writer, const DxfDimensionRecord& dimension,
                      const DxfDimStyleRecord& style);
