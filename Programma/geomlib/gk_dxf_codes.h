#pragma once
// The lowest layer of the DXF R12 reader: group codes and values of ASCII
// and binary files, forward searches for groups, and the table-driven
// reading of one entity's groups into a data area laid out by the kind's
// template.
//
// Every read is bounded: values go into fixed slots (31 or 511 characters
// and a NUL), longer values are cut, and the rest of an over-long line is
// consumed so the file stays in step. File positions are 64-bit byte
// offsets from the start of the file. Numbers are parsed independently of
// the process locale.

#include "geomlib/gk_types.h"

#include <cstdint>
#include <cstdio>

// Codes returned instead of a group code.
constexpr int32_t GK_DXF_CODE_EOF = -1001;  // end of the file, or a read that failed

// Mode flags of a file record.
constexpr int32_t GK_DXF_MODE_ASCII = 1;
constexpr int32_t GK_DXF_MODE_BINARY = 2;
constexpr int32_t GK_DXF_MODE_READ = 4;
constexpr int32_t GK_DXF_MODE_WRITE = 8;

// Error word bits.
constexpr int32_t GK_DXF_ERR_UNKNOWN_ENTITY = 1;  // an entity of unrecognised kind was met
constexpr int32_t GK_DXF_ERR_NO_MEMORY = 4;       // an entity record failed to allocate
constexpr int32_t GK_DXF_ERR_READ = 8;            // the file is truncated or damaged

// Section indices and flags (HEADER, TABLES, BLOCKS, ENTITIES).
enum GK_DXF_SECTION : int32_t {
    GK_DXF_SECTION_HEADER = 0,
    GK_DXF_SECTION_TABLES = 1,
    GK_DXF_SECTION_BLOCKS = 2,
    GK_DXF_SECTION_ENTITIES = 3,
};

// Entry of the block list: the block's name and the file position right
// after its "0 BLOCK" group.
struct GK_DXF_BLOCK {
    char name[32];
    int64_t position;
};

// An open DXF file. The first fields are the reader's state; the last ones
// track the read position so that positions need no system call, and hold
// the bytes read ahead, so that stepping back before a group just read (as
// the reader does at the end of every entity) stays within memory.
struct GK_DXF_FILE {
    FILE* file;
    int32_t mode;
    int32_t template_version;   // 11: the only template set this reader holds
    int32_t error;              // GK_DXF_ERR_* bits ORed in while reading
    int64_t section_pos[4];     // saved positions after each section's name
    GK_LIST* blocks;            // GK_DXF_BLOCK entries, built on first use
    GK_LIST* unknown;           // int64_t positions of unrecognised entities
    int32_t section_flags;      // 1 << GK_DXF_SECTION_*: position saved
    char layer[32];             // layer of the last entity handed out
    GK_LIST* applications;      // registered extended-data applications (none)
    int64_t position;           // current byte offset
    int64_t size;               // file length in bytes
    int64_t data_start;         // first byte after the binary sentinel (0 for ASCII)
    unsigned char* buffer;      // bytes read ahead; [buffer_at, buffer_end) follow `position`
    int32_t buffer_at;
    int32_t buffer_end;
    // The last group code read: where it starts (-1: none), where it ends, its value.
    // Stepping back before a group and reading it again takes it from here.
    int64_t code_at;
    int64_t code_end;
    int32_t code;
};

// --- Template markers (negative entries of a template) -----------------------------

constexpr int32_t GK_DXF_T_END = -1;
constexpr int32_t GK_DXF_T_PLAIN = -2;              // numeric defaults 0, strings empty
constexpr int32_t GK_DXF_T_DEFAULT_ONE = -3;        // numeric slots default to 1
constexpr int32_t GK_DXF_T_DEFAULT_MINUS_ONE = -4;  // numeric slots default to -1
constexpr int32_t GK_DXF_T_TEXT_STYLE = -5;         // next string slot: empty becomes "STANDARD"
constexpr int32_t GK_DXF_T_INTERNAL_REAL = -6;      // 8-byte slot not read, all one-bits
constexpr int32_t GK_DXF_T_INTERNAL_LIST = -7;      // list slot not read (vertices, attributes)
constexpr int32_t GK_DXF_T_STRING_LIST = -8;        // next code repeats into a list of copies
constexpr int32_t GK_DXF_T_REPEAT = -9;             // head only: -9, n, n codes

// Entity kind bits.
constexpr int32_t GK_DXF_POINT = 1;
constexpr int32_t GK_DXF_VERTEX = 2;
constexpr int32_t GK_DXF_LINE = 4;
constexpr int32_t GK_DXF_CIRCLE = 8;
constexpr int32_t GK_DXF_ARC = 16;
constexpr int32_t GK_DXF_TRACE = 32;
constexpr int32_t GK_DXF_SOLID = 64;
constexpr int32_t GK_DXF_POLYLINE = 128;
constexpr int32_t GK_DXF_3DLINE = 256;
constexpr int32_t GK_DXF_3DFACE = 512;
constexpr int32_t GK_DXF_TEXT = 1024;
constexpr int32_t GK_DXF_SHAPE = 2048;
constexpr int32_t GK_DXF_INSERT = 4096;
constexpr int32_t GK_DXF_ATTDEF = 8192;
constexpr int32_t GK_DXF_ATTRIB = 16384;
constexpr int32_t GK_DXF_DIMENSION = 32768;
constexpr int32_t GK_DXF_VIEWPORT = 65536;

// --- Group codes and values ----------------------------------------------------------

// Next group code, GK_DXF_CODE_EOF at the end of the file or when the code
// cannot be read. Binary files write codes from 255 on as 255 and a 16-bit code.
int32_t gk_dxf_get_code(GK_DXF_FILE* file);
// Each reads one value and gives true when it could; a null output drops
// the value. The string buffer holds 512 bytes; longer values are cut.
bool gk_dxf_get_string(GK_DXF_FILE* file, char* buffer);
bool gk_dxf_get_int(GK_DXF_FILE* file, int32_t* out);
bool gk_dxf_get_double(GK_DXF_FILE* file, double* out);
// Reads and drops the value of a group with this code.
bool gk_dxf_skip_value(GK_DXF_FILE* file, int32_t code);
// Reads the value into a slot of gk_dxf_slot_size(code) bytes; codes without
// a slot are read and dropped.
bool gk_dxf_get_value(GK_DXF_FILE* file, int32_t code, void* slot);

// Sets the read position; false (position unchanged) outside the file.
bool gk_dxf_set_position(GK_DXF_FILE* file, int64_t position);

// Reads forward to a group with that code (and, for a string group with a
// value given, that exact value); the position before the group goes to
// *position when asked. A group 0 or 9 "EOF" or a read failure restores the
// starting position and gives false.
bool gk_dxf_find_group(GK_DXF_FILE* file, int32_t code, const char* value, int64_t* position);
// The same for a group (code_a, value_a) directly followed by (code_b, value_b).
bool gk_dxf_find_pair(GK_DXF_FILE* file, int32_t code_a, const char* value_a, int32_t code_b,
                      const char* value_b, int64_t* position);

// --- Templates --------------------------------------------------------------------------

// Slot size of a group code: 32 or 512 for strings, 8 for reals, 4 for
// integers, 0 for codes that are never stored.
int32_t gk_dxf_slot_size(int32_t code);
// Template of an entity kind bit (null for others); the version is ignored
// but for 11, the only template set held.
const int32_t* gk_dxf_template(int32_t kind, int32_t version);
// Bytes of a data area laid out by the template.
int32_t gk_dxf_template_size(const int32_t* tmpl);
// Offset of the k-th slot (0-based) holding the code; -1 when there is none.
int32_t gk_dxf_slot_offset(const int32_t* tmpl, int32_t code, int32_t occurrence);
// Offset of the template's list slot (vertices, attributes or the string
// list); -1 when it has none.
int32_t gk_dxf_list_offset(const int32_t* tmpl);
// Fills a data area with the template's defaults (the colour slot 62 is 256).
void gk_dxf_template_defaults(void* data, const int32_t* tmpl);
// Frees the copies held by the template's string lists (not nested entities).
void gk_dxf_template_free_strings(void* data, const int32_t* tmpl);

// Reads the groups of one entity into its data area. Returns the code that
// ended it: 0 or 9 (positioned before that group), 1001 (extended data
// follows, positioned before it) or GK_DXF_CODE_EOF on a read failure.
int32_t gk_dxf_read_groups(GK_DXF_FILE* file, void* data, const int32_t* tmpl,
                           bool* line_type_given, bool* colour_given);
