// cFontLibrary: the DejaVu faces the pictures are lettered with, loaded
// straight from their files through FreeType so that no font configuration
// of the build machine can change the output.
#pragma once

#include <cairo.h>

class cFontLibrary
{
public:
    enum EFace
    {
        fcSans,
        fcSansBold,
        fcSerifBold,
        fcCount
    };

    static cFontLibrary& GetInstance();
    // Selects the face at a pixel size on cr, with fixed rendering options.
    void Select(cairo_t* cr, EFace face, double size);

private:
    cFontLibrary();
    cFontLibrary(const cFontLibrary&) = delete;
    cFontLibrary& operator=(const cFontLibrary&) = delete;

    void* m_Library;
    void* m_FtFaces[fcCount];
    cairo_font_face_t* m_Faces[fcCount];
    cairo_font_options_t* m_Options;
};
