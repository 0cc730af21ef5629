// Names that only look like the forbidden ones.
#include "core/Queue.h"
#include "drawing/render/QuadTree.h"
#include <queue>
#include <cstdio>
// #include <QImage> is mentioned in a comment only
