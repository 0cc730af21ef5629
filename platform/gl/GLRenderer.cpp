/*
 * Gives renderers their common destructor and an overlay that draws nothing.
 */
#include "platform/gl/GLRenderer.h"

IGLRenderer::~IGLRenderer() = default;

void IGLRenderer::PaintOver(CDC&) {}
