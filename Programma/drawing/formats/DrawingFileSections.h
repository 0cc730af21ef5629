#pragma once

#include "drawing/entities/MioMemFile.h"

#include "core/BoundingBox.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CFile;
class CFileException;

// The pieces the native drawing files share, CAD (".kv1") and CAM (".kv2").
// A file is either the plain stream or a ZIP archive (first bytes "PK")
// whose single entry "a.dat" holds the same bytes. All numbers little-endian.

constexpr const char* kCadFileMagic = "kv1V";
constexpr const char* kCamFileMagic = "kv2V";
// The version text that follows the magic's first three letters.
constexpr const char* kDrawingFileVersion = "V0.03";
// Larger streams are refused: no drawing comes near it.
constexpr uint64_t kMaxDrawingFileBytes = uint64_t{1} << 30;

// 9 bytes: the magic, "0.03" and NUL.
void WriteDrawingHeader(CFile& file, const char* magic);
// 1, with the version text ("V0.03"), when the magic matches and the version
// is not newer; otherwise 0 after "Unknown file format" or the version
// message.
int ReadDrawingHeader(CFile& file, const char* magic, CString& version);

// Extents and limits boxes: left, right, top, bottom.
void WriteBoxLRTB(CArchive& ar, const CBoundingBox& box);
CBoundingBox ReadBoxLRTB(CArchive& ar);
// The stored-extents and raster-placement boxes: left, right, bottom, top.
void WriteBoxLRBT(CArchive& ar, const CBoundingBox& box);
CBoundingBox ReadBoxLRBT(CArchive& ar);

// True when the file begins with "PK"; the position is kept.
bool IsZipArchive(CFile& file);

// The stream as a ZIP archive file with the single entry "a.dat", replacing
// the target only when complete. The ZIP writer's result code; the cause,
// when asked for, tells what failed on the file.
uint32_t WriteDrawingArchive(const char* path, const std::vector<uint8_t>& stream, bool showProgress,
                             CFileException* cause = nullptr);
// Writes the stream as the compressed file, replacing the old file only
// when the new one is complete. False after the error message (none when
// the user stopped it); the old file is then untouched.
bool WriteCompressedDrawingStream(const char* path, const std::vector<uint8_t>& stream);

// Writes the bytes as the file through a new file beside it renamed over
// it; throws CFileException, the old file untouched.
void WriteFileReplacing(const char* path, const std::vector<uint8_t>& bytes);

// The extents section of a drawing file, without reading the rest; 0 (out
// unchanged) when the file cannot be read or is not of the kind.
int ReadDrawingFileExtents(const char* path, const char* magic, CBoundingBox& out);
