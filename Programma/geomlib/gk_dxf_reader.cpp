/*
 * Finds sections, blocks and tables in an open DXF file, reads the entities that follow into
 * records, and turns those records into planar curves. Control goes from opening to a seek, then
 * through the entity loop, which reads a name, fills a data area by the kind's template, gathers
 * any children, applies the filter and hands the record or its curve to the caller. The steps
 * share the read position in the file record, so a seek must come before reading and every look
 * ahead must put the position back. A null result can mean the end of the run or a failure, and
 * the file's error word tells which.
 */
#include "geomlib/gk_dxf_reader.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int32_t kNameSize = 512;
constexpr double kDegree = 0.0174532925199433;
constexpr char kSentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // with its NUL: 22 bytes
constexpr int32_t kSentinelSize = 22;

// Indexed by GK_DXF_SECTION, so the order here must follow that enumeration.
const char* const kSectionNames[] = {"HEADER", "TABLES", "BLOCKS", "ENTITIES"};

struct KindName {
    const char* name;
    int32_t kind;
};

// Matching is exact and case-sensitive. A name missing from this table is treated as an unknown
// entity and passed over.
constexpr KindName kKinds[] = {
    {"POINT", GK_DXF_POINT},       {"VERTEX", GK_DXF_VERTEX},       {"LINE", GK_DXF_LINE},
    {"CIRCLE", GK_DXF_CIRCLE},     {"ARC", GK_DXF_ARC},             {"TRACE", GK_DXF_TRACE},
    {"SOLID", GK_DXF_SOLID},       {"POLYLINE", GK_DXF_POLYLINE},   {"3DLINE", GK_DXF_3DLINE},
    {"3DFACE", GK_DXF_3DFACE},     {"TEXT", GK_DXF_TEXT},           {"SHAPE", GK_DXF_SHAPE},
    {"INSERT", GK_DXF_INSERT},     {"ATTDEF", GK_DXF_ATTDEF},       {"ATTRIB", GK_DXF_ATTRIB},
    {"DIMENSION", GK_DXF_DIMENSION}, {"VIEWPORT", GK_DXF_VIEWPORT},
};

// Names are read once per entity: the first letter rules out most before a
// full comparison.
bool same_name(const char* a, const char* b)
{
    return a[0] == b[0] && std::strcmp(a, b) == 0;
}

// Zero can stand for "not found" because each kind is a single non-zero bit.
int32_t kind_of(const char* name)
{
    for (const KindName& k : kKinds)
        if (same_name(k.name, name))
            return k.kind;
    return 0;
}

// ENDBLK closes a block and ENDSEC a section. The SEQEND behind vertices or attributes is normally
// consumed by read_children before the entity loop can see it.
bool is_run_end(const char* name)
{
    return same_name(name, "ENDBLK") || same_name(name, "ENDSEC") || same_name(name, "SEQEND");
}

// The target must have 32 bytes. Longer names are cut to 31 characters, and a null source gives an
// empty name.
void copy_name(char* to, const char* from)
{
    size_t n = from ? std::min<size_t>(std::strlen(from), 31) : 0;
    if (n)
        std::memcpy(to, from, n);
    to[n] = '\0';
}

// --- Sections and blocks -----------------------------------------------------------------

bool search_section(GK_DXF_FILE* file, int32_t index)
{
    // The header is looked up by its name group alone, the other sections by the pair "0 SECTION"
    // and "2 name", so that a block or table that happens to bear a section's name does not match.
    if (index == GK_DXF_SECTION_HEADER)
        return gk_dxf_find_group(file, 2, "HEADER", nullptr);
    return gk_dxf_find_pair(file, 0, "SECTION", 2, kSectionNames[index], nullptr);
}

// Positions the file after the section's name; the first time by searching
// forward and then once more from the start of the data.
bool goto_section(GK_DXF_FILE* file, int32_t index)
{
    // The flag bit, not the saved offset, tells whether a section is known: BLOCKS has index 2 and
    // so bit 4. A failed search leaves the file at the start of the data; gk_dxf_seek puts the
    // caller's position back.
    const int32_t bit = 1 << index;
    if (file->section_flags & bit)
        return gk_dxf_set_position(file, file->section_pos[index]);
    if (!search_section(file, index) &&
        !(gk_dxf_set_position(file, file->data_start) && search_section(file, index)))
        return false;
    file->section_pos[index] = file->position;
    file->section_flags |= bit;
    return true;
}

bool add_block(GK_DXF_FILE* file, const char* name, int64_t position)
{
    GK_DXF_BLOCK entry{};
    copy_name(entry.name, name);
    entry.position = position;
    return gk_list_append_copy(file->blocks, entry) != nullptr;
}

// Every "0 BLOCK" of the BLOCKS section with the name of its next group 2.
bool build_block_list(GK_DXF_FILE* file)
{
    if (!goto_section(file, GK_DXF_SECTION_BLOCKS) || !(file->blocks = gk_list_new()))
        return false;
    char value[kNameSize];
    // Position after a "0 BLOCK" still waiting for its name, or -1. Clearing it after the first
    // group 2 matters because an INSERT inside the block also has a group 2, which would otherwise
    // be listed as another block.
    int64_t pending = -1;
    for (;;) {
        int32_t code = gk_dxf_get_code(file);
        // A read failure still gives true: the blocks found so far stay usable and the error word
        // records the damage.
        if (code < 0) {
            file->error |= GK_DXF_ERR_READ;
            return true;
        }
        if (code != 0 && code != 2) {
            if (!gk_dxf_skip_value(file, code)) {
                file->error |= GK_DXF_ERR_READ;
                return true;
            }
            continue;
        }
        if (!gk_dxf_get_string(file, value)) {
            file->error |= GK_DXF_ERR_READ;
            return true;
        }
        if (code == 2) {
            // False makes goto_block discard the partial list, so a later call builds it afresh
            // instead of searching an incomplete one.
            if (pending >= 0 && !add_block(file, value, pending))
                return false;
            pending = -1;
        } else if (std::strcmp(value, "BLOCK") == 0) {
            // Taken after the value has been read, so it lies behind the whole "0 BLOCK" group.
            pending = file->position;
        } else if (std::strcmp(value, "ENDSEC") == 0 || std::strcmp(value, "SECTION") == 0 ||
                   std::strcmp(value, "EOF") == 0) {
            // SECTION and EOF also end the list, for a section that lacks its ENDSEC.
            return true;
        }
    }
}

// The list is built on the first call and kept until the file is closed. Of two blocks with the
// same name the first is found. The file ends up among the block's own header groups, which the
// next entity read skips on its way to the next group 0.
bool goto_block(GK_DXF_FILE* file, const char* name)
{
    if (!file->blocks && !build_block_list(file)) {
        gk_list_free(file->blocks, gk_mem_free);
        file->blocks = nullptr;
        return false;
    }
    for (GK_NODE* n = gk_list_first(file->blocks); n; n = gk_node_next(n)) {
        auto* entry = static_cast<GK_DXF_BLOCK*>(gk_node_data(n));
        if (std::strcmp(entry->name, name) == 0)
            return gk_dxf_set_position(file, entry->position);
    }
    return false;
}

// Going to the section first makes the name search start at the tables, not at the current
// position. Success leaves the file after the first group 70 behind the table's name; a null name
// fails.
bool goto_table(GK_DXF_FILE* file, const char* name)
{
    return goto_section(file, GK_DXF_SECTION_TABLES) && name &&
           gk_dxf_find_group(file, 2, name, nullptr) &&
           gk_dxf_find_group(file, 70, nullptr, nullptr);
}

// --- Entities ------------------------------------------------------------------------------

// Reads on to the next group 0 and its value; *at is the position before it.
bool next_entity_name(GK_DXF_FILE* file, char* name, int64_t* at)
{
    for (;;) {
        // Noted before the code is read, so that a caller can step back to the whole group, code
        // included.
        const int64_t here = file->position;
        int32_t code = gk_dxf_get_code(file);
        if (code < 0)
            return false;
        if (code == 0) {
            *at = here;
            return gk_dxf_get_string(file, name);
        }
        if (!gk_dxf_skip_value(file, code))
            return false;
    }
}

// Skips groups up to the next group 0 and stays before it.
bool skip_to_next_entity(GK_DXF_FILE* file)
{
    for (;;) {
        const int64_t here = file->position;
        int32_t code = gk_dxf_get_code(file);
        if (code < 0)
            return false;
        if (code == 0)
            return gk_dxf_set_position(file, here);
        if (!gk_dxf_skip_value(file, code))
            return false;
    }
}

// The position is that before the entity's group 0. The error bit is set even when the position
// cannot be stored, and gk_dxf_read_all_curves does not count it as a failure.
void note_unknown(GK_DXF_FILE* file, int64_t at)
{
    file->error |= GK_DXF_ERR_UNKNOWN_ENTITY;
    if (!file->unknown && !(file->unknown = gk_list_new()))
        return;
    gk_list_append_copy(file->unknown, at);
}

// The data area follows the record in the same allocation.
constexpr size_t kEntityHead = (sizeof(GK_DXF_ENTITY) + 7) & ~size_t{7};

// The kind must be one of those in kKinds, since the template is used without a check. The record
// and its data are one block and are freed by one call.
GK_DXF_ENTITY* new_entity(int32_t kind)
{
    const int32_t* tmpl = gk_dxf_template(kind, 11);
    const auto size = static_cast<size_t>(gk_dxf_template_size(tmpl));
    auto* e = static_cast<GK_DXF_ENTITY*>(gk_mem_alloc(kEntityHead + size));
    if (!e)
        return nullptr;
    // The head size is rounded up to a multiple of 8 (60 bytes would become 64), so the data area
    // starts on an 8-byte step from the start of the block.
    e->data = reinterpret_cast<unsigned char*>(e) + kEntityHead;
    e->reserved[0] = e->reserved[1] = -1;
    e->kind = kind;
    e->line_type_default = 1;
    e->colour_default = 1;
    e->xdata = nullptr;
    e->tmpl = tmpl;
    gk_dxf_template_defaults(e->data, tmpl);
    return e;
}

// The result points into the entity's own data, so storing a list through it changes the entity
// even though the parameter is const.
GK_LIST** entity_list_slot(const GK_DXF_ENTITY* e)
{
    int32_t offset = gk_dxf_list_offset(e->tmpl);
    return offset < 0 ? nullptr : reinterpret_cast<GK_LIST**>(e->data + offset);
}

// Reads the groups of an entity whose name has been read into its data
// area; false with the error word set when they cannot be read.
bool read_groups_into(GK_DXF_FILE* file, GK_DXF_ENTITY* e)
{
    bool line_type = false;
    bool colour = false;
    int32_t end = gk_dxf_read_groups(file, e->data, e->tmpl, &line_type, &colour);
    // Kept beside the data because the slots already hold template defaults, and a default cannot
    // be told there from the same value written in the file.
    e->line_type_default = line_type ? 0 : 1;
    e->colour_default = colour ? 0 : 1;
    // No extended-data applications are registered: their groups are skipped.
    if (end == GK_DXF_CODE_EOF || (end == 1001 && !skip_to_next_entity(file))) {
        file->error |= GK_DXF_ERR_READ;
        return false;
    }
    return true;
}

// The groups of one entity whose name has been read; null with the error
// word set when it cannot be read.
GK_DXF_ENTITY* read_body(GK_DXF_FILE* file, int32_t kind)
{
    GK_DXF_ENTITY* e = new_entity(kind);
    if (!e) {
        file->error |= GK_DXF_ERR_NO_MEMORY;
        return nullptr;
    }
    if (read_groups_into(file, e))
        return e;
    gk_dxf_free_entity(e);
    return nullptr;
}

// What a polyline's curve takes of a vertex.
struct VertexRow {
    GK_VERTEX vertex;
    // Group 70 of the vertex; bit 16 marks the spline frame points that spline_curve picks out.
    int32_t flags;
};

VertexRow row_of(const GK_DXF_ENTITY* v)
{
    return VertexRow{GK_VERTEX{gk_dxf_entity_real(v, 10), gk_dxf_entity_real(v, 20),
                               gk_dxf_entity_real(v, 42)},
                     gk_dxf_entity_int(v, 70)};
}

// Frees the scratch vertex on every way out of read_children.
struct EntityFree {
    void operator()(GK_DXF_ENTITY* e) const { gk_dxf_free_entity(e); }
};
using EntityPtr = std::unique_ptr<GK_DXF_ENTITY, EntityFree>;

// Reads a child into one data area used again for every child, and keeps
// only its row.
bool read_child_row(GK_DXF_FILE* file, int32_t child_kind, EntityPtr& scratch,
                    std::vector<VertexRow>& rows)
{
    if (!scratch) {
        scratch.reset(new_entity(child_kind));
        if (!scratch) {
            file->error |= GK_DXF_ERR_NO_MEMORY;
            return false;
        }
    } else {
        // Defaults must come back before each child: a vertex without a group 42 would otherwise
        // inherit the bulge of the one before. The string copies go first, because writing the
        // defaults may overwrite the pointers to them.
        gk_dxf_template_free_strings(scratch->data, scratch->tmpl);
        gk_dxf_template_defaults(scratch->data, scratch->tmpl);
    }
    if (!read_groups_into(file, scratch.get()))
        return false;
    rows.push_back(row_of(scratch.get()));
    return true;
}

// Child entities of one kind up to and including the SEQEND. A child of
// another kind ends the children before it, so the parent keeps the ones
// already read and the stranger is read as an entity of its own. With
// `rows` given, the children go there instead of the parent's list.
bool read_children(GK_DXF_FILE* file, GK_DXF_ENTITY* parent, int32_t child_kind,
                   std::vector<VertexRow>* rows)
{
    // Both parent kinds, POLYLINE and INSERT, need a list slot in their template, as it is used
    // below without a test. On failure the children already listed stay with the parent, and
    // read_entity_of frees them together.
    GK_LIST** slot = entity_list_slot(parent);
    EntityPtr scratch;
    char name[kNameSize];
    for (int32_t count = 0;; ++count) {
        int64_t at = 0;
        if (!next_entity_name(file, name, &at)) {
            file->error |= GK_DXF_ERR_READ;
            return false;
        }
        // SEQEND is an entity with groups of its own, such as a layer, which are skipped so that
        // the file stands before the next entity.
        if (same_name(name, "SEQEND")) {
            if (skip_to_next_entity(file))
                return true;
            file->error |= GK_DXF_ERR_READ;
            return false;
        }
        // Steps back before the stranger's group 0, so that the entity loop reads its name again.
        if (kind_of(name) != child_kind)
            return gk_dxf_set_position(file, at);
        // Tested after SEQEND, so exactly GK_DXF_MAX_VERTICES children are accepted and one more
        // is an error. The limit holds for attributes too.
        if (count >= GK_DXF_MAX_VERTICES) {
            file->error |= GK_DXF_ERR_READ;
            return false;
        }
        if (rows) {
            if (!read_child_row(file, child_kind, scratch, *rows))
                return false;
            continue;
        }
        GK_DXF_ENTITY* child = read_body(file, child_kind);
        if (!child)
            return false;
        // The list owns the child once it is appended; until then it must be freed here.
        if ((!*slot && !(*slot = gk_list_new())) || !gk_list_append(*slot, child)) {
            gk_dxf_free_entity(child);
            file->error |= GK_DXF_ERR_NO_MEMORY;
            return false;
        }
    }
}

// Whether the next entity is an ATTRIB; the position is kept.
bool attributes_follow(GK_DXF_FILE* file)
{
    // A read failure during this look ahead counts as "no attributes" and sets no error bit; the
    // next entity read meets the same failure and reports it.
    const int64_t here = file->position;
    char name[kNameSize];
    int64_t at = 0;
    bool attrib = next_entity_name(file, name, &at) && std::strcmp(name, "ATTRIB") == 0;
    gk_dxf_set_position(file, here);
    return attrib;
}

// A failure among the children discards the whole entity, so a caller does not get a polyline or
// insert cut short by damage. Attributes go to the entity's list even when rows are given.
GK_DXF_ENTITY* read_entity_of(GK_DXF_FILE* file, int32_t kind, std::vector<VertexRow>* rows)
{
    GK_DXF_ENTITY* e = read_body(file, kind);
    if (!e)
        return nullptr;
    bool ok = true;
    if (kind == GK_DXF_POLYLINE)
        ok = read_children(file, e, GK_DXF_VERTEX, rows);
    else if (kind == GK_DXF_INSERT && attributes_follow(file))
        ok = read_children(file, e, GK_DXF_ATTRIB, nullptr);
    if (ok)
        return e;
    gk_dxf_free_entity(e);
    return nullptr;
}

int32_t colour_slot(const GK_DXF_ENTITY* e)
{
    return gk_dxf_entity_int(e, 62);
}

bool passes(const GK_DXF_FILTER* filter, const GK_DXF_ENTITY* e)
{
    if (!filter)
        return true;
    // An empty layer takes every layer. An entity without a group 62 holds the default 256 in its
    // slot, so a filter colour of 256 takes it as well, although gk_dxf_entity_color gives -1 for
    // it.
    return (filter->mask & e->kind) != 0 &&
           (filter->layer[0] == '\0' || std::strcmp(filter->layer, gk_dxf_entity_layer(e)) == 0) &&
           (filter->colour == GK_DXF_ANY_COLOUR || filter->colour == colour_slot(e));
}

// The next entity of the run that passes the filter; a POLYLINE's vertices
// go to `rows` when given.
GK_DXF_ENTITY* read_next_entity(GK_DXF_FILE* file, const GK_DXF_FILTER* filter,
                                std::vector<VertexRow>* rows)
{
    if (!file)
        return nullptr;
    char name[kNameSize];
    for (;;) {
        int64_t at = 0;
        if (!next_entity_name(file, name, &at)) {
            file->error |= GK_DXF_ERR_READ;
            return nullptr;
        }
        // The end mark has been consumed by now, so a further call would read on into whatever
        // follows it.
        if (is_run_end(name))
            return nullptr;
        if (same_name(name, "EOF")) {  // the section was never closed
            file->error |= GK_DXF_ERR_READ;
            // Staying before the EOF group makes a repeated call end here again with the same
            // error.
            gk_dxf_set_position(file, at);
            return nullptr;
        }
        int32_t kind = kind_of(name);
        // Nothing needs skipping: the next search for a group 0 passes over the unknown entity's
        // groups.
        if (kind == 0) {
            note_unknown(file, at);
            continue;
        }
        // Cleared for each entity, so that the vertices of a polyline the filter rejected do not
        // end up in the next one.
        if (rows)
            rows->clear();
        GK_DXF_ENTITY* e = read_entity_of(file, kind, rows);
        if (!e)
            return nullptr;
        // The filter can act only after the full read, as layer and colour come with the groups,
        // and the file must get past the children in any case.
        if (passes(filter, e)) {
            copy_name(file->layer, gk_dxf_entity_layer(e));
            return e;
        }
        gk_dxf_free_entity(e);
    }
}

// --- Curves ----------------------------------------------------------------------------------

GK_POINT corner(const GK_DXF_ENTITY* e, int32_t i)
{
    // Corner i has its x in code 10 + i and its y in 20 + i, so corner 2 comes from codes 12 and
    // 22. The z values are not used.
    return GK_POINT{gk_dxf_entity_real(e, 10 + i), gk_dxf_entity_real(e, 20 + i)};
}

// Compares each axis on its own: with a tolerance of 0.1, points 0.08 apart in both x and y
// coincide although their distance is about 0.113.
bool coincide(const GK_POINT& a, const GK_POINT& b)
{
    double tol = gk_get_tolerance();
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

GK_CURVE* arc_curve(const GK_DXF_ENTITY* e)
{
    GK_POINT centre = corner(e, 0);
    double start = gk_dxf_entity_real(e, 50);
    // Angles are in degrees and run anticlockwise. From 350 to 10 the difference is -340 degrees,
    // and one full turn added makes it the 20 degrees meant.
    double sweep = (gk_dxf_entity_real(e, 51) - start) * kDegree;
    if (sweep < 0.0)
        sweep += 2.0 * std::numbers::pi;
    return gk_arc_new(&centre, gk_dxf_entity_real(e, 40), start * kDegree, sweep, 1);
}

// A SOLID stores its corners in zigzag order, as in (0,0), (1,0), (0,1), (1,1). Swapping the last
// two walks round the square instead of crossing it. A triangle repeats its third corner as the
// fourth, which is then left out.
GK_CURVE* solid_curve(const GK_DXF_ENTITY* e)
{
    GK_POINT p[4] = {corner(e, 0), corner(e, 1), corner(e, 2), corner(e, 3)};
    if (coincide(p[2], p[3])) {
        GK_POINT outline[] = {p[0], p[1], p[2], p[0]};
        return gk_pline_new_from(outline, 4);
    }
    GK_POINT outline[] = {p[0], p[1], p[3], p[2], p[0]};
    return gk_pline_new_from(outline, 5);
}

// A 3DFACE lists its corners round the edge, so unlike those of a SOLID they need no swap. A
// fourth corner equal to the third is dropped.
GK_CURVE* face_curve(const GK_DXF_ENTITY* e)
{
    GK_POINT p[4] = {corner(e, 0), corner(e, 1), corner(e, 2), corner(e, 3)};
    return gk_pline_new_from(p, coincide(p[2], p[3]) ? 3 : 4);
}

// The rows of the vertices in the entity's list.
std::vector<VertexRow> listed_rows(const GK_DXF_ENTITY* e)
{
    // Gives the same rows that gk_dxf_next_curve collects while reading, so polyline_curve serves
    // both ways. The list of a POLYLINE holds VERTEX entities alone, because read_children stops
    // at other kinds.
    std::vector<VertexRow> rows;
    GK_LIST* list = gk_dxf_entity_list(e);
    rows.reserve(list ? static_cast<size_t>(list->count) : 0);
    for (GK_NODE* n = gk_list_first(list); n; n = gk_node_next(n))
        rows.push_back(row_of(static_cast<const GK_DXF_ENTITY*>(gk_node_data(n))));
    return rows;
}

std::vector<GK_VERTEX> polyline_vertices(const std::vector<VertexRow>& rows, int32_t flag_mask)
{
    std::vector<GK_VERTEX> out;
    // One extra place for the first vertex that pline_curve repeats when the polyline is closed.
    out.reserve(rows.size() + 1);
    for (const VertexRow& row : rows)
        if (flag_mask == 0 || (row.flags & flag_mask))
            out.push_back(row.vertex);
    return out;
}

// Writes vertices first..first+count-1 into a chunk; the chunk's last vertex
// has no bulge slot.
void fill_chunk(GK_PLINE* chunk, const std::vector<GK_VERTEX>& v, size_t first, int32_t count)
{
    // Values lie as x, y, bulge, x, y, bulge, ..., x, y: three vertices take the 8 doubles 0 to 7.
    // No bulge is lost where chunks meet, because the shared vertex is also the first of the next
    // chunk and has its bulge written there.
    auto* d = reinterpret_cast<double*>(chunk->vertices);
    for (int32_t i = 0; i < count; ++i) {
        const GK_VERTEX& src = v[first + static_cast<size_t>(i)];
        d[3 * i] = src.x;
        d[3 * i + 1] = src.y;
        if (i + 1 < count)
            d[3 * i + 2] = src.bulge;
    }
    chunk->count = count;
}

// Polyline record in chunks of at most GK_DXF_CHUNK_VERTICES vertices, each
// further chunk starting at the previous chunk's last vertex.
GK_CURVE* pline_curve(const GK_DXF_ENTITY* e, const std::vector<VertexRow>& rows)
{
    std::vector<GK_VERTEX> v = polyline_vertices(rows, 0);
    if (v.empty())
        return nullptr;
    // Bit 1 means closed. The closing segment gets its shape from the bulge of the last original
    // vertex.
    if (gk_dxf_entity_int(e, 70) & 1)
        v.push_back(v.front());
    const auto total = static_cast<int32_t>(v.size());
    if (total < 2)
        return nullptr;
    int32_t count = std::min(total, GK_DXF_CHUNK_VERTICES);
    GK_CURVE* record = gk_pline_new(count, count);
    if (!record)
        return nullptr;
    auto* head = static_cast<GK_PLINE*>(record->data);
    fill_chunk(head, v, 0, count);
    // With a limit of 100 and 250 vertices, the head takes 0 to 99 and the further chunks 99 to
    // 198 and 198 to 249, then first reaches 249 and the loop ends. The limit must be at least 2,
    // or first would not advance.
    for (int32_t first = count - 1; first < total - 1; first += count - 1) {
        count = std::min(total - first, GK_DXF_CHUNK_VERTICES);
        GK_PLINE* chunk = gk_pline_cont_new(nullptr, count);
        if (!chunk) {
            gk_curve_free(record);
            return nullptr;
        }
        fill_chunk(chunk, v, static_cast<size_t>(first), count);
        if ((!head->cont && !(head->cont = gk_list_new())) || !gk_list_append(head->cont, chunk)) {
            gk_pline_free(chunk);
            gk_curve_free(record);
            return nullptr;
        }
    }
    record->start = GK_PARAM{0.0, 0};
    // One parameter unit per segment: 5 vertices give an end of 4.0 and 3, the last segment
    // counted from 0.
    record->end = GK_PARAM{static_cast<double>(total - 1), total - 2};
    gk_curve_update_box(record);
    return record;
}

// Spline of the frame control points (vertex flag 16), order 3 or 4, with
// clamped uniform knots; a closed one repeats its first order - 1 points.
GK_CURVE* spline_curve(const GK_DXF_ENTITY* e, const std::vector<VertexRow>& rows, int32_t order)
{
    std::vector<GK_VERTEX> v = polyline_vertices(rows, 16);
    const bool closed = (gk_dxf_entity_int(e, 70) & 1) != 0;
    const auto m = static_cast<int32_t>(v.size());
    // Five points at order 4 give 8 control points when closed, taken by i % m as 0 1 2 3 4 0 1 2.
    const int32_t count = closed ? m + order - 1 : m;
    if (m < 2 || count < order)
        return nullptr;
    GK_CURVE* record = gk_spline_new_knots(count, order, 2);
    if (!record)
        return nullptr;
    auto* nurbs = static_cast<GK_NURBS*>(record->data);
    for (int32_t i = 0; i < count; ++i) {
        const GK_VERTEX& p = v[static_cast<size_t>(i % m)];
        nurbs->points[3 * i] = p.x;
        nurbs->points[3 * i + 1] = p.y;
        // Weight 1 for every point makes the spline non-rational.
        nurbs->points[3 * i + 2] = 1.0;
    }
    if (closed && !gk_nurbs_close_periodic(nurbs)) {
        gk_curve_free(record);
        return nullptr;
    }
    return gk_nurbs_record_finish(record);
}

// Group 75 is the smooth surface type: 0 for none, 5 for a quadratic and 6 for a cubic B-spline,
// whose orders are 3 and 4. Other types give no curve.
GK_CURVE* polyline_curve(const GK_DXF_ENTITY* e, const std::vector<VertexRow>& rows)
{
    switch (gk_dxf_entity_int(e, 75)) {
    case 0:
        return pline_curve(e, rows);
    case 5:
        return spline_curve(e, rows, 3);
    case 6:
        return spline_curve(e, rows, 4);
    default:
        return nullptr;
    }
}

// Frees the curves appended after `last` (the list's last node before).
void drop_after(GK_LIST* list, GK_NODE* last)
{
    // A null `last` means that the list was empty before, so everything in it goes.
    while (list->last && list->last != last)
        gk_curve_free(static_cast<GK_CURVE*>(gk_list_remove_last(list)));
}

}  // namespace

GK_DXF_FILE* gk_dxf_open(const char* path, int32_t mode)
{
    if (!path || mode != GK_DXF_MODE_READ)
        return nullptr;
    FILE* fp = std::fopen(path, "rb");
    if (!fp)
        return nullptr;
    auto* file = static_cast<GK_DXF_FILE*>(gk_mem_alloc(sizeof(GK_DXF_FILE)));
    if (!file || std::fseek(fp, 0, SEEK_END) != 0) {
        gk_mem_free(file);
        std::fclose(fp);
        return nullptr;
    }
    // Zeroed before any field is set, so that gk_dxf_close can also clean up a record that is only
    // partly opened.
    std::memset(file, 0, sizeof *file);
    // Zero would claim that a group code had been read at offset 0.
    file->code_at = -1;
    file->file = fp;
    file->template_version = 11;
    file->size = std::ftell(fp);
    char head[kSentinelSize] = {};
    // A file shorter than the sentinel fails the read of the head and is taken as ASCII.
    bool binary = std::fseek(fp, 0, SEEK_SET) == 0 &&
                  std::fread(head, 1, sizeof head, fp) == sizeof head &&
                  std::memcmp(head, kSentinel, kSentinelSize) == 0;
    file->mode = GK_DXF_MODE_READ | (binary ? GK_DXF_MODE_BINARY : GK_DXF_MODE_ASCII);
    file->data_start = binary ? kSentinelSize : 0;
    if (file->size < 0 || !gk_dxf_set_position(file, file->data_start)) {
        gk_dxf_close(file);
        return nullptr;
    }
    return file;
}

bool gk_dxf_close(GK_DXF_FILE* file)
{
    if (!file)
        return true;
    // The result tells how closing the stream went; the record and its lists are released either
    // way.
    bool ok = std::fclose(file->file) == 0;
    gk_list_free(file->blocks, gk_mem_free);
    gk_list_free(file->applications, gk_mem_free);
    gk_list_free(file->unknown, gk_mem_free);
    gk_mem_free(file->buffer);
    gk_mem_free(file);
    return ok;
}

// Type 0 goes to the named block, or to ENTITIES when the name is null; 1 to BLOCKS, 2 to the
// named table, 3 to the given offset and 4 to HEADER. Any other type fails, and a failure restores
// the position the caller had.
bool gk_dxf_seek(GK_DXF_FILE* file, const char* name, int32_t type, int64_t position)
{
    if (!file)
        return false;
    const int64_t start = file->position;
    bool ok = false;
    switch (type) {
    case 0:
        ok = name ? goto_block(file, name) : goto_section(file, GK_DXF_SECTION_ENTITIES);
        break;
    case 1:
        ok = goto_section(file, GK_DXF_SECTION_BLOCKS);
        break;
    case 2:
        ok = goto_table(file, name);
        break;
    case 3:
        ok = gk_dxf_set_position(file, position);
        break;
    case 4:
        ok = goto_section(file, GK_DXF_SECTION_HEADER);
        break;
    default:
        break;
    }
    if (!ok)
        gk_dxf_set_position(file, start);
    return ok;
}

GK_DXF_ENTITY* gk_dxf_read_entity(GK_DXF_FILE* file, const GK_DXF_FILTER* filter)
{
    return read_next_entity(file, filter, nullptr);
}

void gk_dxf_free_entity(GK_DXF_ENTITY* entity)
{
    if (!entity)
        return;
    // Children go first, as the list pointer lies inside the memory freed last. They are freed by
    // this same function.
    if (entity->kind == GK_DXF_POLYLINE || entity->kind == GK_DXF_INSERT) {
        GK_LIST** slot = entity_list_slot(entity);
        gk_list_free(*slot, gk_dxf_free_entity);
    }
    gk_dxf_template_free_strings(entity->data, entity->tmpl);
    gk_list_free(entity->xdata, gk_mem_free);
    gk_mem_free(entity);
}

const char* gk_dxf_entity_layer(const GK_DXF_ENTITY* entity)
{
    return gk_dxf_entity_string(entity, 8);
}

int32_t gk_dxf_entity_color(const GK_DXF_ENTITY* entity)
{
    if (!entity || entity->colour_default)
        return -1;
    return colour_slot(entity);
}

namespace {

// A numeric slot; 0 when the entity has none for the code or its size differs.
template <typename T>
T slot_value(const GK_DXF_ENTITY* entity, int32_t code, int32_t occurrence)
{
    const int32_t offset = entity ? gk_dxf_slot_offset(entity->tmpl, code, occurrence) : -1;
    T v{};
    // The size test keeps a wrong request from reading neighbouring slots: asking for a real at
    // code 62, a 4-byte slot, gives 0. Copying the bytes works whatever the slot's alignment.
    if (offset >= 0 && gk_dxf_slot_size(code) == int32_t(sizeof v))
        std::memcpy(&v, entity->data + offset, sizeof v);
    return v;
}

}  // namespace

double gk_dxf_entity_real(const GK_DXF_ENTITY* entity, int32_t code, int32_t occurrence)
{
    return slot_value<double>(entity, code, occurrence);
}

int32_t gk_dxf_entity_int(const GK_DXF_ENTITY* entity, int32_t code, int32_t occurrence)
{
    return slot_value<int32_t>(entity, code, occurrence);
}

const char* gk_dxf_entity_string(const GK_DXF_ENTITY* entity, int32_t code, int32_t occurrence)
{
    int32_t offset = entity ? gk_dxf_slot_offset(entity->tmpl, code, occurrence) : -1;
    int32_t size = gk_dxf_slot_size(code);
    if (offset < 0 || (size != 32 && size != 512))
        return "";
    // Points into the entity and is valid until that is freed, which is why the reader copies the
    // layer into the file record.
    return reinterpret_cast<const char*>(entity->data + offset);
}

GK_LIST* gk_dxf_entity_list(const GK_DXF_ENTITY* entity)
{
    GK_LIST** slot = entity ? entity_list_slot(entity) : nullptr;
    return slot ? *slot : nullptr;
}

// The caller owns the curve. Kinds without an outline here, such as TEXT or INSERT, give null, as
// does a polyline that has too few vertices.
GK_CURVE* gk_dxf_entity_to_curve(const GK_DXF_ENTITY* entity)
{
    if (!entity)
        return nullptr;
    switch (entity->kind) {
    case GK_DXF_LINE:
    case GK_DXF_3DLINE: {
        GK_POINT a = corner(entity, 0);
        GK_POINT b = corner(entity, 1);
        return gk_line_new(&a, &b);
    }
    case GK_DXF_CIRCLE: {
        GK_POINT c = corner(entity, 0);
        return gk_circle_new(&c, gk_dxf_entity_real(entity, 40));
    }
    case GK_DXF_ARC:
        return arc_curve(entity);
    case GK_DXF_TRACE: {
        GK_POINT p[4] = {corner(entity, 0), corner(entity, 1), corner(entity, 2),
                         corner(entity, 3)};
        return gk_pline_new_from(p, 4);
    }
    case GK_DXF_SOLID:
        return solid_curve(entity);
    case GK_DXF_3DFACE:
        return face_curve(entity);
    case GK_DXF_POLYLINE:
        return polyline_curve(entity, listed_rows(entity));
    default:
        return nullptr;
    }
}

GK_DXF_FILTER* gk_dxf_filter_new(int32_t mask, const char* layer, int32_t colour)
{
    auto* filter = static_cast<GK_DXF_FILTER*>(gk_mem_alloc(sizeof(GK_DXF_FILTER)));
    if (!filter)
        return nullptr;
    filter->mask = mask;
    // A null layer becomes the empty name, which lets every layer through.
    copy_name(filter->layer, layer);
    filter->colour = colour;
    filter->applications = nullptr;
    filter->keep_xdata = 0;
    return filter;
}

void gk_dxf_filter_set_layer(GK_DXF_FILTER* filter, const char* layer)
{
    if (filter)
        copy_name(filter->layer, layer);
}

void gk_dxf_filter_free(GK_DXF_FILTER* filter)
{
    if (!filter)
        return;
    gk_list_free(filter->applications, gk_mem_free);
    gk_mem_free(filter);
}

GK_CURVE* gk_dxf_next_curve(GK_DXF_FILE* file, const GK_DXF_FILTER* filter)
{
    GK_DXF_FILTER curves{GK_DXF_CURVE_MASK, "", GK_DXF_ANY_COLOUR, nullptr, 0};
    // Vertices are read straight into rows: no entity of their own.
    std::vector<VertexRow> rows;
    for (;;) {
        GK_DXF_ENTITY* e = read_next_entity(file, filter ? filter : &curves, &rows);
        if (!e)
            return nullptr;
        // A polyline read by this loop has an empty vertex list, so its curve must be made from
        // the rows.
        GK_CURVE* curve =
            e->kind == GK_DXF_POLYLINE ? polyline_curve(e, rows) : gk_dxf_entity_to_curve(e);
        gk_dxf_free_entity(e);
        // An entity that gives no curve is passed over, so null from this function means that the
        // reading has ended.
        if (curve)
            return curve;
    }
}

GK_LIST* gk_dxf_read_all_curves(GK_DXF_FILE* file, const GK_DXF_FILTER* filter, GK_LIST* list)
{
    if (!file)
        return nullptr;
    const bool created = !list;
    if (created && !(list = gk_list_new()))
        return nullptr;
    GK_NODE* last = list->last;
    constexpr int32_t kFailures = GK_DXF_ERR_READ | GK_DXF_ERR_NO_MEMORY;
    const int32_t before = file->error;
    // Cleared so that the test after the loop sees failures of this run alone. With an earlier
    // error word of 8, a clean run ends with the bit unset and succeeds, and the old 8 is then put
    // back.
    file->error &= ~kFailures;
    bool ok = true;
    while (GK_CURVE* curve = gk_dxf_next_curve(file, filter)) {
        if (!gk_list_append(list, curve)) {
            gk_curve_free(curve);
            ok = false;
            break;
        }
    }
    ok = ok && (file->error & kFailures) == 0;
    file->error |= before;
    if (ok)
        return list;
    // All or nothing: the curves of a failed run are removed, while those the caller already had
    // in the list stay.
    drop_after(list, last);
    if (created)
        gk_list_delete(list);
    return nullptr;
}

GK_LIST* gk_dxf_read_curves(const char* path, const char* block, const GK_DXF_FILTER* filter,
                            GK_LIST* list, int32_t* error)
{
    GK_DXF_FILE* file = gk_dxf_open(path, GK_DXF_MODE_READ);
    GK_LIST* result = nullptr;
    // The error word stays -1 when the file cannot be opened or the block is not found, which no
    // combination of error bits gives. It is copied before closing, since closing frees the
    // record.
    int32_t word = -1;
    if (file && gk_dxf_seek(file, block, 0)) {
        result = gk_dxf_read_all_curves(file, filter, list);
        word = file->error;
    }
    gk_dxf_close(file);
    if (error)
        *error = word;
    return result;
}
