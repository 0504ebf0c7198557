// Draws a picture's frames into one strip and writes it as the game reads it.
#pragma once

#include "canvas.h"
#include "picture_table.h"

#include <memory>
#include <string>
#include <vector>

// The strip as 24-bit RGB rows: keyed art already turned into key colour.
struct cStrip
{
    int m_Width, m_Height;
    std::vector<uint8_t> m_Rgb;
};

cStrip gRenderStrip(const cPicture& picture);
// BMP (24-bit) or JPEG by the file's extension; false if it could not be written.
bool gWriteStrip(const std::string& path, const cPicture& picture, const cStrip& strip);
