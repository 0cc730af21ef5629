#pragma once

#include <memory>

class CDocTemplate;

// The kind of document a CAD drawing is: its document, frame and window,
// opening ".kv1" drawings and importing ".dxf" ones.
std::unique_ptr<CDocTemplate> MakeCadDocTemplate();

constexpr unsigned kCadDocTemplateId = 278;
