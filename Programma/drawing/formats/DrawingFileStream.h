#pragma once

#include "drawing/formats/ZipEntryFile.h"

#include "platform/File.h"

#include <memory>

// A native drawing file opened to read its stream: a plain file is read
// where it lies, as the stream is parsed; a compressed one (first bytes
// "PK") is its single entry, expanded only as far as the stream's reader
// reads, so that its own checks refuse a damaged or hostile entry before
// more of it is expanded than they took.
class CDrawingFileStream
{
public:
    // Null after one message (none when quiet): the file error, an archive
    // without a readable entry, or a stream larger than any drawing.
    static std::unique_ptr<CDrawingFileStream> Open(const char* path, bool quiet = false);
    // The same over a file the caller opened, which must outlive the stream.
    static std::unique_ptr<CDrawingFileStream> Open(CFile& file, bool quiet = false);

    // At the start of the stream when opened.
    CFile& File() { return *m_file; }
    // Once the reader took what it wanted: true when the rest of a
    // compressed entry expands to the size it announces and its CRC holds,
    // otherwise false after the damaged-file message.
    bool Finish();

private:
    CDrawingFileStream() = default;

    std::unique_ptr<CFile> m_owned;
    std::unique_ptr<CZipEntryFile> m_entry;
    CFile* m_file = nullptr;
};
