/*
 * Wraps a drawing in a callback that sets up its own draw context per call; it holds the drawing
 * by reference, so the drawing must outlive it.
 */
#pragma once

#include "cad/ui/CadPicture.h"
#include "core/ViewTransform.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/render/DrawContext.h"

// The drawing drawn into a picture as the CAD view draws it.
inline CCadPicture::Render RenderOf(CCadDrawing& drawing)
{
    return [&drawing](CDC& dc, const CViewTransform& t, const CBoundingBox& visible, const CBoundingBox& part) {
        // The context takes a pointer, so it gets a local copy and the caller's const transform
        // stays untouched.
        CViewTransform view = t;
        CDrawContext context;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &view;
        context.ChangeSettings().visibleBox = &visible;
        context.ChangeSettings().indexBox = &part;
        context.ChangeResources().palette = &drawing.GetPalette();
        context.Begin();
        drawing.Draw(context);
        context.End();
    };
}
