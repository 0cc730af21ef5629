/*
 * Decodes the first frame of a GIF held in memory and hands it on as rows of opaque 32-bit
 * colours. DecodeGif opens the data through giflib with ReadBytes as its source, ReadFirstFrame
 * walks the records up to the first image and collects its colour indices, and the rows are then
 * composed on the logical screen. Declared sizes are checked before memory for the pixels is
 * taken. An error text set on the way is kept; an empty one is replaced by giflib's message or a
 * general one.
 */
#include "platform/gui/PictureRows.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Borrows the caller's bytes. ReadBytes never moves the position past the size, so the remaining
// count cannot wrap.
struct GifInput
{
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

// Near the end of the data it returns fewer bytes than asked for, which is how giflib learns that
// the input has run out.
int ReadBytes(GifFileType* gif, GifByteType* out, int count)
{
    auto* input = static_cast<GifInput*>(gif->UserData);
    const size_t taken = std::min(size_t(std::max(count, 0)), input->size - input->at);
    std::memcpy(out, input->bytes + input->at, taken);
    input->at += taken;
    return int(taken);
}

struct GifClose
{
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

uint32_t Argb(const GifColorType& c)
{
    return 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
}

// The first frame's colour indices, row by row, with the transparent index
// its graphics control names (NO_TRANSPARENT_COLOR without one).
struct GifFrame
{
    // A copy of giflib's descriptor; its ColorMap pointer still belongs to the open file, so the
    // frame must be used before that is closed.
    GifImageDesc desc{};
    std::vector<GifPixelType> indices;
    int transparent = NO_TRANSPARENT_COLOR;
};

// Skips an extension, keeping the transparency of a graphics control.
bool ReadExtension(GifFileType* gif, GifFrame& frame)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
        GraphicsControlBlock control;
        // The first byte of a block is its length and the data follows it. If several graphics
        // controls come before the image, the last one counts.
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            frame.transparent = control.TransparentColor;
    }
    // The remaining blocks have to be read to the end, or the next record type would be taken from
    // the middle of this extension.
    while (block)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return false;
    return true;
}

// The frame's rows; interlaced frames come in four passes.
bool ReadIndices(GifFileType* gif, GifFrame& frame)
{
    const int width = frame.desc.Width;
    const int height = frame.desc.Height;
    // Call this after the declared size has been accepted, since the allocation follows from it.
    frame.indices.resize(size_t(width) * size_t(height));
    const auto row = [&](int y) { return DGifGetLine(gif, frame.indices.data() + size_t(y) * size_t(width), width); };
    if (!frame.desc.Interlace) {
        for (int y = 0; y < height; ++y)
            if (row(y) != GIF_OK)
                return false;
        return true;
    }
    // With 10 rows the passes deliver 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9; each
    // row goes straight to its final place.
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            if (row(y) != GIF_OK)
                return false;
    return true;
}

// Reads up to the first frame, whose declared size (and the screen's) is
// checked before any of its pixels.
bool ReadFirstFrame(GifFileType* gif, GifFrame& frame, CString& error)
{
    if (!AcceptDeclaredSize(std::max(gif->SWidth, 1), std::max(gif->SHeight, 1), error))
        return false;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            return false;
        if (type == EXTENSION_RECORD_TYPE && !ReadExtension(gif, frame))
            return false;
        if (type == TERMINATE_RECORD_TYPE) {
            error = "a picture without frames";
            return false;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) != GIF_OK)
            return false;
        frame.desc = gif->Image;
        const int64_t right = int64_t(frame.desc.Left) + frame.desc.Width;
        const int64_t bottom = int64_t(frame.desc.Top) + frame.desc.Height;
        // A frame may reach beyond the screen, so the larger extent of the two is checked. The
        // order of the tests matters: ReadIndices allocates and must come last.
        return frame.desc.Left >= 0 && frame.desc.Top >= 0 &&
               AcceptDeclaredSize(std::max<int64_t>(right, gif->SWidth), std::max<int64_t>(bottom, gif->SHeight), error) &&
               ReadIndices(gif, frame);
    }
}

}  // namespace

// The first frame on the logical screen; a transparent colour index becomes
// the picture's key colour.
bool DecodeGif(const uint8_t* bytes, size_t size, CPictureRows& rows, CPicture& picture, CString& error)
{
    GifInput input{bytes, size, 0};
    int status = 0;
    const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&input, ReadBytes, &status));
    GifFrame frame;
    if (!gif || !ReadFirstFrame(gif.get(), frame, error)) {
        if (error.IsEmpty())
            error = GifErrorString(gif ? gif->Error : status);
        if (error.IsEmpty())
            error = "damaged picture";
        return false;
    }
    // The frame's own colour table takes precedence over the one shared by the whole file.
    const ColorMapObject* colors = frame.desc.ColorMap ? frame.desc.ColorMap : gif->SColorMap;
    if (!colors) {
        error = "a picture without colours";
        return false;
    }
    const int transparent = frame.transparent;
    const auto colorOf = [&](int index) {
        // An index outside the table becomes opaque black.
        return index >= 0 && index < colors->ColorCount ? Argb(colors->Colors[index]) : 0xFF000000u;
    };
    const int width = std::max(gif->SWidth, frame.desc.Left + frame.desc.Width);
    const int height = std::max(gif->SHeight, frame.desc.Top + frame.desc.Height);
    if (!rows.Begin(width, height))
        return false;
    // Screen area outside the frame takes the transparent colour if there is one, so that it
    // matches the key colour as well; otherwise it takes the background colour.
    const int fillIndex = transparent != NO_TRANSPARENT_COLOR ? transparent : gif->SBackGroundColor;
    if (transparent != NO_TRANSPARENT_COLOR) {
        picture.hasKeyColor = true;
        const uint32_t key = colorOf(transparent);
        picture.keyColor = RgbColor(uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key));
    }
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        // The row buffer is reused, so it is refilled before the frame's pixels go in. A frame
        // with Top 2 and Height 3 supplies pixels for rows 2 to 4, and the other rows stay plain
        // fill.
        std::fill(row.begin(), row.end(), colorOf(fillIndex));
        const int inFrame = y - frame.desc.Top;
        if (inFrame >= 0 && inFrame < frame.desc.Height)
            for (int x = 0; x < frame.desc.Width; ++x)
                row[size_t(frame.desc.Left + x)] =
                    colorOf(frame.indices[size_t(inFrame) * size_t(frame.desc.Width) + size_t(x)]);
        rows.AddRow(y, row.data());
    }
    return true;
}
