/*
 * Keeps doubly linked lists of untyped pointers, with first, last and count brought up to date by
 * each call that links or unlinks a node. Insertion funnels into append or insert-after, removal
 * into the two end removers or a middle unlink; a removed node is freed while its data stays with
 * the caller. Headers and nodes come from gk_mem_alloc, and two atomic counters shared by all
 * threads follow how many are alive. Sorting and copying go to the gk_detail templates that the
 * typed forms use as well.
 */
#include "geomlib/gk_list.h"

#include "geomlib/gk_memory.h"

#include <atomic>
#include <cstring>

namespace {

// Atomic: lists are made and freed on the drawing backup's worker thread too.
std::atomic<int32_t> g_live_lists{0};
std::atomic<int32_t> g_live_nodes{0};

GK_NODE* new_node(void* data)
{
    GK_NODE* node = gk_node_new();
    if (node)
        node->data = data;
    return node;
}

// Both neighbours must exist; gk_list_remove sends the first and last node elsewhere, so neither
// link is null here. Freeing the node is left to the caller.
void unlink_middle(GK_LIST* list, GK_NODE* node)
{
    node->prev->next = node->next;
    node->next->prev = node->prev;
    --list->count;
}

}  // namespace

GK_LIST* gk_list_new()
{
    auto* list = static_cast<GK_LIST*>(gk_mem_alloc(sizeof(GK_LIST)));
    if (!list)
        return nullptr;
    *list = GK_LIST{nullptr, nullptr, 0};
    ++g_live_lists;
    return list;
}

GK_NODE* gk_node_new()
{
    auto* node = static_cast<GK_NODE*>(gk_mem_alloc(sizeof(GK_NODE)));
    if (!node)
        return nullptr;
    *node = GK_NODE{nullptr, nullptr, nullptr};
    ++g_live_nodes;
    return node;
}

void gk_node_free(GK_NODE* node)
{
    if (!node)
        return;
    gk_mem_free_sized(node, sizeof(GK_NODE));
    --g_live_nodes;
}

GK_NODE* gk_node_prev(const GK_NODE* node)
{
    return node ? node->prev : nullptr;
}

GK_NODE* gk_node_next(const GK_NODE* node)
{
    return node ? node->next : nullptr;
}

GK_NODE* gk_list_last(const GK_LIST* list)
{
    return list ? list->last : nullptr;
}

void* gk_node_data(const GK_NODE* node)
{
    return node ? node->data : nullptr;
}

void* gk_list_first_data(const GK_LIST* list)
{
    return gk_node_data(gk_list_first(list));
}

void* gk_list_last_data(const GK_LIST* list)
{
    return gk_node_data(gk_list_last(list));
}

void* gk_node_next_data(const GK_NODE* node)
{
    return gk_node_data(gk_node_next(node));
}

GK_NODE* gk_list_append(GK_LIST* list, void* data)
{
    if (!list)
        return nullptr;
    GK_NODE* node = new_node(data);
    if (!node)
        return nullptr;
    node->prev = list->last;
    if (list->last)
        list->last->next = node;
    else
        list->first = node;
    list->last = node;
    ++list->count;
    return node;
}

void* gk_list_append_copy(GK_LIST* list, const void* data, size_t size)
{
    void* copy = gk_mem_alloc(size);
    if (!copy)
        return nullptr;
    std::memcpy(copy, data, size);
    // The append fails on a null list as well as on a missing node, and either way the copy would
    // have no owner.
    if (!gk_list_append(list, copy)) {
        gk_mem_free(copy);
        return nullptr;
    }
    return copy;
}

GK_NODE* gk_list_insert_after(GK_LIST* list, GK_NODE* node, void* data)
{
    if (!list)
        return nullptr;
    GK_NODE* fresh = new_node(data);
    if (!fresh)
        return nullptr;
    if (node) {
        // The new node copies node->next before that link is overwritten below; the other order
        // would lose the rest of the list.
        fresh->prev = node;
        fresh->next = node->next;
        if (node->next)
            node->next->prev = fresh;
        else
            list->last = fresh;
        node->next = fresh;
    } else {
        fresh->next = list->first;
        if (list->first)
            list->first->prev = fresh;
        else
            list->last = fresh;
        list->first = fresh;
    }
    ++list->count;
    return fresh;
}

GK_NODE* gk_list_insert_before(GK_LIST* list, GK_NODE* node, void* data)
{
    if (!node)
        return gk_list_append(list, data);
    // The first node has a null prev, which insert-after takes as the front, so it needs no case
    // of its own.
    return gk_list_insert_after(list, node->prev, data);
}

GK_NODE* gk_list_push(GK_LIST* list, void* data, bool at_front)
{
    return at_front ? gk_list_insert_after(list, nullptr, data) : gk_list_append(list, data);
}

// Null is also the result when the removed node held null data, so a caller storing nulls must
// look at the count to know an empty list.
void* gk_list_remove_first(GK_LIST* list)
{
    if (!list || !list->first)
        return nullptr;
    GK_NODE* node = list->first;
    void* data = node->data;
    list->first = node->next;
    if (list->first)
        list->first->prev = nullptr;
    else
        list->last = nullptr;
    --list->count;
    gk_node_free(node);
    return data;
}

void* gk_list_remove_last(GK_LIST* list)
{
    if (!list || !list->last)
        return nullptr;
    GK_NODE* node = list->last;
    void* data = node->data;
    list->last = node->prev;
    if (list->last)
        list->last->next = nullptr;
    else
        list->first = nullptr;
    --list->count;
    gk_node_free(node);
    return data;
}

// The node must be in this list: membership is not checked, and the count drops regardless.
void gk_list_remove(GK_LIST* list, GK_NODE* node)
{
    if (!list || !node)
        return;
    // A sole node is both first and last; the end remover clears both ends.
    if (node == list->first) {
        gk_list_remove_first(list);
    } else if (node == list->last) {
        gk_list_remove_last(list);
    } else {
        unlink_middle(list, node);
        gk_node_free(node);
    }
}

bool gk_list_remove_data(GK_LIST* list, const void* data)
{
    GK_NODE* node = gk_list_find(list, data);
    if (!node)
        return false;
    gk_list_remove(list, node);
    return true;
}

GK_NODE* gk_list_find(const GK_LIST* list, const void* data)
{
    for (GK_NODE* n = gk_list_first(list); n; n = n->next) {
        if (n->data == data)
            return n;
    }
    return nullptr;
}

void gk_list_move_to_front(GK_LIST* list, GK_NODE* node)
{
    if (!list || !node || node == list->first)
        return;
    // The node is not the first, so it has a predecessor and the new last cannot be null.
    if (node == list->last) {
        list->last = node->prev;
        list->last->next = nullptr;
    } else {
        node->prev->next = node->next;
        node->next->prev = node->prev;
    }
    node->prev = nullptr;
    node->next = list->first;
    list->first->prev = node;
    list->first = node;
}

GK_LIST* gk_list_concat(GK_LIST* a, GK_LIST* b)
{
    // Joining a list to itself would close it into a ring.
    if (!a || !b || !b->first || a == b)
        return a;
    if (a->last) {
        a->last->next = b->first;
        b->first->prev = a->last;
    } else {
        a->first = b->first;
    }
    // The nodes change hands without being reallocated, so b's header must be emptied afterwards
    // or both lists would free them.
    a->last = b->last;
    a->count += b->count;
    *b = GK_LIST{nullptr, nullptr, 0};
    return a;
}

void gk_list_for_each(GK_LIST* list, GK_VISIT_FN fn)
{
    if (!fn)
        return;
    // The link is read after fn returns, so fn may free the data but must not remove the node it
    // is visiting.
    for (GK_NODE* n = gk_list_first(list); n; n = n->next)
        fn(n->data);
}

void gk_list_clear(GK_LIST* list)
{
    if (!list)
        return;
    GK_NODE* n = list->first;
    while (n) {
        GK_NODE* next = n->next;
        gk_node_free(n);
        n = next;
    }
    *list = GK_LIST{nullptr, nullptr, 0};
}

int32_t gk_list_delete(GK_LIST* list)
{
    if (!list)
        return 0;
    gk_list_clear(list);
    gk_mem_free_sized(list, sizeof(GK_LIST));
    // Decrement and result are one atomic step, so another thread's change cannot fall between
    // them.
    return --g_live_lists;
}

void gk_list_free(GK_LIST* list, GK_VISIT_FN fn)
{
    if (!list)
        return;
    gk_list_for_each(list, fn);
    gk_list_delete(list);
}

GK_LIST* gk_list_reverse(GK_LIST* list)
{
    if (!list || list->count < 2)
        return list;
    // After the swap prev holds the old next, so stepping through prev still walks forward: in A,
    // B, C the visit to A leaves its prev at B.
    for (GK_NODE* n = list->first; n; n = n->prev) {
        GK_NODE* t = n->next;
        n->next = n->prev;
        n->prev = t;
    }
    GK_NODE* t = list->first;
    list->first = list->last;
    list->last = t;
    return list;
}

GK_LIST* gk_list_sort(GK_LIST* list, GK_BEFORE_FN comes_before)
{
    if (!comes_before)
        return list;
    return gk_detail::list_sort(list, comes_before);
}

GK_LIST* gk_list_copy(const GK_LIST* list, GK_COPY_FN copier, GK_VISIT_FN release)
{
    if (!copier)
        return nullptr;
    // The wrapper lets the template call release without testing it for null.
    return gk_detail::list_copy(list, copier, [release](void* d) {
        if (release)
            release(d);
    });
}

int32_t gk_list_live_count()
{
    return g_live_lists;
}

int32_t gk_node_live_count()
{
    return g_live_nodes;
}
