#pragma once

#include "resources/PrintJob.h"

// Prints every page of the job into a PDF file of the job's sheet size;
// the file is replaced only when the whole job was written. False, with
// nothing changed, when the job cannot be tiled or the file not written.
bool PrintToPdf(const char* path, const CPrintJob& job, const CPrintJob::Painter& paint, CColorPalette* palette);

// The resolution at which the pages are laid out in the PDF file.
constexpr int kPdfDotsPerInch = 1200;
