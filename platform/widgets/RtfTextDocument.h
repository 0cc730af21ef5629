#pragma once

#include "platform/RtfConverter.h"

class QTextDocument;

// A rich-text document shown by Qt's text documents and back. Sizes are
// shown at the scale (a display zoom) and read back without it.
void FillTextDocument(QTextDocument& target, const RtfDocument& source, double scale = 1.0);
RtfDocument TextDocumentToRtf(const QTextDocument& source, double scale = 1.0);
// Multiplies every size of the document by the factor.
void ScaleTextDocument(QTextDocument& document, double factor);
