/*
 * Paints a picture's frames side by side on one canvas, converts it to RGB rows and writes those
 * as BMP or JPEG.
 */
#include "picture_render.h"

#include <stb/stb_image_write.h>

cStrip gRenderStrip(const cPicture& picture)
{
    const cSize f = picture.m_Frame;
    cCanvas canvas(f.m_W * picture.m_Frames, f.m_H);
    cairo_t* cr = canvas.Cr();
    if (!picture.IsKeyed())
    {
        // Opaque art paints every pixel itself; black shows any gap.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    for (int frame = 0; frame < picture.m_Frames; ++frame)
    {
        cairo_save(cr);
        cairo_rectangle(cr, frame * f.m_W, 0, f.m_W, f.m_H);
        // The clip keeps art that overshoots its frame out of the neighbouring one.
        cairo_clip(cr);
        // With frame 2, width 40 and origin x 100 the shift is 80 - 100 = -20, so art at x 100
        // lands at 80, the frame's left edge.
        cairo_translate(cr, frame * f.m_W - picture.m_Origin.m_X, -picture.m_Origin.m_Y);
        picture.m_Draw(cr, frame);
        cairo_restore(cr);
    }
    cStrip strip{canvas.Width(), canvas.Height(), {}};
    strip.m_Rgb = picture.IsKeyed() ? canvas.ToKeyedRgb(picture.m_Key) : canvas.ToRgb();
    return strip;
}

bool gWriteStrip(const std::string& path, const cPicture& picture, const cStrip& strip)
{
    if (picture.IsJpeg())
        return stbi_write_jpg(path.c_str(), strip.m_Width, strip.m_Height, 3, strip.m_Rgb.data(), 93) != 0;
    return stbi_write_bmp(path.c_str(), strip.m_Width, strip.m_Height, 3, strip.m_Rgb.data()) != 0;
}
