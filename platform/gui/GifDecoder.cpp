#include "platform/gui/PictureRows.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct GifInput
{
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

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

}  // namespace

// The first frame on the logical screen; a transparent colour index becomes
// the picture's key colour.
bool DecodeGif(const uint8_t* bytes, size_t size, CPictureRows& rows, CPicture& picture, CString& error)
{
    GifInput input{bytes, size, 0};
    int status = 0;
    const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&input, ReadBytes, &status));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
        error = GifErrorString(gif ? gif->Error : status);
        if (error.IsEmpty())
            error = "damaged picture";
        return false;
    }
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* colors = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (!colors || !frame.RasterBits) {
        error = "a picture without colours";
        return false;
    }
    GraphicsControlBlock control;
    int transparent = NO_TRANSPARENT_COLOR;
    if (DGifSavedExtensionToGCB(gif.get(), 0, &control) == GIF_OK)
        transparent = control.TransparentColor;
    const auto colorOf = [&](int index) {
        return index >= 0 && index < colors->ColorCount ? Argb(colors->Colors[index]) : 0xFF000000u;
    };
    const int width = std::max(gif->SWidth, frame.ImageDesc.Left + frame.ImageDesc.Width);
    const int height = std::max(gif->SHeight, frame.ImageDesc.Top + frame.ImageDesc.Height);
    if (!rows.Begin(width, height))
        return false;
    const int fillIndex = transparent != NO_TRANSPARENT_COLOR ? transparent : gif->SBackGroundColor;
    if (transparent != NO_TRANSPARENT_COLOR) {
        picture.hasKeyColor = true;
        const uint32_t key = colorOf(transparent);
        picture.keyColor = RgbColor(uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key));
    }
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), colorOf(fillIndex));
        const int inFrame = y - frame.ImageDesc.Top;
        if (inFrame >= 0 && inFrame < frame.ImageDesc.Height)
            for (int x = 0; x < frame.ImageDesc.Width; ++x)
                row[size_t(frame.ImageDesc.Left + x)] =
                    colorOf(frame.RasterBits[size_t(inFrame) * size_t(frame.ImageDesc.Width) + size_t(x)]);
        rows.AddRow(y, row.data());
    }
    return true;
}
