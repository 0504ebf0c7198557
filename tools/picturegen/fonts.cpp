/*
 * Opens three DejaVu font files through FreeType, wraps each one as a cairo font face, and puts a
 * chosen face, size and fixed set of rendering options on a cairo context. The first call of
 * GetInstance does the loading, and a file that cannot be opened ends it with an exception naming
 * the path.
 */
#include "fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

namespace
{
// Indexed by EFace, so the order here must follow the enum.
const char* const gFaceFiles[cFontLibrary::fcCount] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf"};
}

cFontLibrary& cFontLibrary::GetInstance()
{
    // Cairo keeps cached glyphs of its faces until the process ends, so the
    // FreeType faces must outlive every context: the library is never freed.
    static cFontLibrary* library = new cFontLibrary;
    return *library;
}

cFontLibrary::cFontLibrary() : m_Library(nullptr), m_FtFaces(), m_Faces(), m_Options(cairo_font_options_create())
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("could not start FreeType");
    m_Library = library;
    for (int i = 0; i < fcCount; ++i)
    {
        const std::string path = std::string(QEL_FONT_DIR "/") + gFaceFiles[i];
        FT_Face face;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
            throw std::runtime_error("could not open the font " + path);
        m_FtFaces[i] = face;
        m_Faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    // Without hinting, letter shapes and advances scale evenly with the size instead of snapping
    // to whole pixels.
    cairo_font_options_set_antialias(m_Options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(m_Options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(m_Options, CAIRO_HINT_METRICS_OFF);
}

void cFontLibrary::Select(cairo_t* cr, EFace face, double size)
{
    cairo_set_font_face(cr, m_Faces[face]);
    cairo_set_font_size(cr, size);
    cairo_set_font_options(cr, m_Options);
}
