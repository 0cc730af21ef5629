#pragma once
// Reader of DXF R12 files, ASCII or binary, into curve records. It goes to a
// section, a table or a named block, reads the entities one by one through a
// filter (kind, layer, colour) and turns the drawable ones into GK_CURVE
// records. Entities and curves handed out belong to the caller.
//
// An entity of a kind the reader does not know is noted (error bit 1 and
// its position) and skipped. A truncated or damaged file ends the run with
// error bit 8; the list readers then give null.

#include "geomlib/gk_dxf_codes.h"
#include "geomlib/gk_types.h"

#include <cstdint>

// One entity. Its data area is laid out by its kind's template: common
// groups 8, 5, 6, 39, 62, 67, 210, 220, 230, then the kind's own groups.
struct GK_DXF_ENTITY {
    int32_t reserved[2];         // -1, -1
    int32_t kind;                // GK_DXF_* kind bit
    int32_t line_type_default;   // 1 when the entity had no group 6
    int32_t colour_default;      // 1 when the entity had no group 62
    GK_LIST* xdata;              // extended data kept for registered applications (none)
    const int32_t* tmpl;         // the kind's template
    unsigned char* data;         // data area of gk_dxf_template_size(tmpl) bytes
};

// Filter: kind mask, layer (empty passes every layer), colour (15 passes
// every colour, any other must equal the entity's colour slot, which is 256
// without a group 62).
struct GK_DXF_FILTER {
    int32_t mask;
    char layer[32];
    int32_t colour;
    GK_LIST* applications;   // names of applications whose extended data is kept
    int32_t keep_xdata;
};

// Default mask of the curve readers: LINE, CIRCLE, ARC, TRACE, SOLID,
// POLYLINE, 3DLINE and 3DFACE.
constexpr int32_t GK_DXF_CURVE_MASK = 1020;
constexpr int32_t GK_DXF_ANY_COLOUR = 15;
// Polylines are stored in chunks of at most this many vertices.
constexpr int32_t GK_DXF_CHUNK_VERTICES = 10000;
// A POLYLINE with more vertices than this is refused as damaged input.
constexpr int32_t GK_DXF_MAX_VERTICES = 1 << 22;

// Opens a file for reading (mode 4; the write mode is not supported): binary
// when it starts with the 22-byte sentinel, else ASCII. Null when the file
// cannot be opened.
GK_DXF_FILE* gk_dxf_open(const char* path, int32_t mode);
// Closes the file and frees the record; true when the file closed cleanly
// (true for null).
bool gk_dxf_close(GK_DXF_FILE* file);
// Moves to a place of the file; false with the position restored on failure.
//   type 0: the ENTITIES section, or the named block when a name is given
//   type 1: the BLOCKS section
//   type 2: the TABLES section, the table of that name, its group 70
//   type 3: the byte position given
//   type 4: the HEADER section
bool gk_dxf_seek(GK_DXF_FILE* file, const char* name, int32_t type, int64_t position = 0);

// The next entity of the current run that passes the filter (null passes
// everything); null when the run ends or the file is damaged (error word).
GK_DXF_ENTITY* gk_dxf_read_entity(GK_DXF_FILE* file, const GK_DXF_FILTER* filter);
// Frees the entity with its vertices, attributes, frozen-layer list and
// extended data; null is ignored.
void gk_dxf_free_entity(GK_DXF_ENTITY* entity);
const char* gk_dxf_entity_layer(const GK_DXF_ENTITY* entity);
// -1 when the entity had no group 62, else its colour number.
int32_t gk_dxf_entity_color(const GK_DXF_ENTITY* entity);
// Values of the k-th slot of a code (0 / empty when the kind has none).
double gk_dxf_entity_real(const GK_DXF_ENTITY* entity, int32_t code, int32_t occurrence = 0);
int32_t gk_dxf_entity_int(const GK_DXF_ENTITY* entity, int32_t code, int32_t occurrence = 0);
const char* gk_dxf_entity_string(const GK_DXF_ENTITY* entity, int32_t code,
                                 int32_t occurrence = 0);
// The vertices of a POLYLINE, the attributes of an INSERT, the frozen layer
// names (char*) of a VIEWPORT; null when there are none.
GK_LIST* gk_dxf_entity_list(const GK_DXF_ENTITY* entity);

// A new curve record of the entity (only x and y are used), or null for
// kinds and shapes that give none.
GK_CURVE* gk_dxf_entity_to_curve(const GK_DXF_ENTITY* entity);

// A filter with no application list and the keep flag 0; freed by the
// caller with gk_dxf_filter_free. A null layer means every layer.
GK_DXF_FILTER* gk_dxf_filter_new(int32_t mask, const char* layer, int32_t colour);
void gk_dxf_filter_set_layer(GK_DXF_FILTER* filter, const char* layer);
void gk_dxf_filter_free(GK_DXF_FILTER* filter);

// The next curve of the run (through the filter, or the default curve
// filter when null); null at the end of the run.
GK_CURVE* gk_dxf_next_curve(GK_DXF_FILE* file, const GK_DXF_FILTER* filter);
// Appends every curve of the run to the list (created when null). Null when
// an append fails or the file is damaged; the curves this call added are
// then freed (and a list it created).
GK_LIST* gk_dxf_read_all_curves(GK_DXF_FILE* file, const GK_DXF_FILTER* filter, GK_LIST* list);
// Opens the file, goes to the named block (or the ENTITIES section), reads
// every curve as gk_dxf_read_all_curves and closes the file. Null when the
// file cannot be opened, the section or block is missing, an append fails
// or the file is damaged; *error (when given) receives the error word, or
// -1 when the file could not be opened or the place was not found.
GK_LIST* gk_dxf_read_curves(const char* path, const char* block, const GK_DXF_FILTER* filter,
                            GK_LIST* list, int32_t* error = nullptr);
