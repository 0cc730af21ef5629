#include "platform/gl/GLRenderer.h"

IGLRenderer::~IGLRenderer() = default;
