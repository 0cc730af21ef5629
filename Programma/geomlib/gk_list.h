#pragma once
// Doubly linked list of untyped pointers. A list never owns its data:
// whoever frees the list passes the element's free function (for lists of
// curve records, gk_curve_free). Null lists and nodes are accepted
// everywhere and give null, 0 or nothing.

#include "geomlib/gk_types.h"

#include <cstddef>
#include <type_traits>

using GK_VISIT_FN = void (*)(void*);
using GK_BEFORE_FN = bool (*)(const void*, const void*);
using GK_COPY_FN = void* (*)(const void*);

GK_LIST* gk_list_new();
GK_NODE* gk_node_new();
void gk_node_free(GK_NODE* node);

// Inline: walks over lists start here.
inline GK_NODE* gk_list_first(const GK_LIST* list)
{
    return list ? list->first : nullptr;
}
GK_NODE* gk_list_last(const GK_LIST* list);
GK_NODE* gk_node_prev(const GK_NODE* node);
GK_NODE* gk_node_next(const GK_NODE* node);
void* gk_node_data(const GK_NODE* node);
void* gk_list_first_data(const GK_LIST* list);
void* gk_list_last_data(const GK_LIST* list);
void* gk_node_next_data(const GK_NODE* node);

// Each returns the new node, null when none could be had.
GK_NODE* gk_list_append(GK_LIST* list, void* data);
GK_NODE* gk_list_insert_after(GK_LIST* list, GK_NODE* node, void* data);   // null node: front
GK_NODE* gk_list_insert_before(GK_LIST* list, GK_NODE* node, void* data);  // null node: append
GK_NODE* gk_list_push(GK_LIST* list, void* data, bool at_front);
// Appends a gk_mem_alloc copy of `size` bytes at data and returns it; null
// (and nothing left allocated) when the block or the node cannot be had.
void* gk_list_append_copy(GK_LIST* list, const void* data, size_t size);

// Unlink and free the node (never its data). The end removers give back the
// data of the node they removed, null for an empty list.
void gk_list_remove(GK_LIST* list, GK_NODE* node);
void* gk_list_remove_first(GK_LIST* list);
void* gk_list_remove_last(GK_LIST* list);
bool gk_list_remove_data(GK_LIST* list, const void* data);
GK_NODE* gk_list_find(const GK_LIST* list, const void* data);
void gk_list_move_to_front(GK_LIST* list, GK_NODE* node);
// Moves every node of b to the end of a; b stays allocated and empty. Returns a.
GK_LIST* gk_list_concat(GK_LIST* a, GK_LIST* b);

// Calls fn(data) first to last; a null fn visits nothing.
void gk_list_for_each(GK_LIST* list, GK_VISIT_FN fn);
// Frees every node (not the data) and zeroes the header.
void gk_list_clear(GK_LIST* list);
// Clears and frees the header; returns the number of lists still alive.
int32_t gk_list_delete(GK_LIST* list);
// gk_list_for_each(list, fn) then gk_list_delete(list).
void gk_list_free(GK_LIST* list, GK_VISIT_FN fn);

// Swaps the links of every node; returns the list.
GK_LIST* gk_list_reverse(GK_LIST* list);
// Stable bubble sort of the data pointers (nodes stay in place); passes run
// while the one before swapped something, at most count - 1 of them.
GK_LIST* gk_list_sort(GK_LIST* list, GK_BEFORE_FN comes_before);
// New list of copier(data) for every node, in order; null for a null list.
// A copier that gives null for non-null data, or a node that cannot be had,
// fails the copy: the copies made so far go to release (when given) and the
// result is null.
GK_LIST* gk_list_copy(const GK_LIST* list, GK_COPY_FN copier, GK_VISIT_FN release = nullptr);

// Live counts of lists and nodes (for leak checks).
int32_t gk_list_live_count();
int32_t gk_node_live_count();

namespace gk_detail {

template <typename Before>
GK_LIST* list_sort(GK_LIST* list, Before comes_before)
{
    if (!list)
        return list;
    for (int32_t pass = 0; pass < list->count - 1; ++pass) {
        bool swapped = false;
        for (GK_NODE* n = list->first; n && n != list->last; n = n->next) {
            if (!comes_before(n->data, n->next->data)) {
                void* d = n->data;
                n->data = n->next->data;
                n->next->data = d;
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    return list;
}

template <typename Copy, typename Release>
GK_LIST* list_copy(const GK_LIST* list, Copy copy, Release release)
{
    if (!list)
        return nullptr;
    GK_LIST* out = gk_list_new();
    if (!out)
        return nullptr;
    for (const GK_NODE* n = list->first; n; n = n->next) {
        void* c = copy(n->data);
        if ((n->data && !c) || !gk_list_append(out, c)) {
            if (c)
                release(c);
            for (GK_NODE* m = out->first; m; m = m->next)
                release(m->data);
            gk_list_delete(out);
            return nullptr;
        }
    }
    return out;
}

}  // namespace gk_detail

// Typed forms, so that a record's own functions (gk_curve_free, gk_curve_copy)
// can be passed directly.
template <typename T>
void gk_list_for_each(GK_LIST* list, void (*fn)(T*))
{
    if (!fn)
        return;
    for (GK_NODE* n = list ? list->first : nullptr; n; n = n->next)
        fn(static_cast<T*>(n->data));
}

template <typename T>
void gk_list_free(GK_LIST* list, void (*fn)(T*))
{
    if (!list)
        return;
    gk_list_for_each(list, fn);
    gk_list_delete(list);
}

template <typename T>
GK_LIST* gk_list_sort(GK_LIST* list, bool (*comes_before)(const T*, const T*))
{
    if (!comes_before)
        return list;
    return gk_detail::list_sort(list, [comes_before](const void* a, const void* b) {
        return comes_before(static_cast<const T*>(a), static_cast<const T*>(b));
    });
}

// Typed form for plain records (freed with gk_mem_free).
template <typename T>
T* gk_list_append_copy(GK_LIST* list, const T& record)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return static_cast<T*>(gk_list_append_copy(list, &record, sizeof(T)));
}

template <typename R, typename A, typename F = void>
GK_LIST* gk_list_copy(const GK_LIST* list, R* (*copier)(const A*), void (*release)(F*) = nullptr)
{
    if (!copier)
        return nullptr;
    return gk_detail::list_copy(
        list, [copier](void* d) -> void* { return copier(static_cast<const A*>(d)); },
        [release](void* d) {
            if (release)
                release(static_cast<F*>(d));
        });
}
