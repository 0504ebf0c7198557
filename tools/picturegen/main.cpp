// picturegen OUTDIR: draws every picture of the game into OUTDIR, a
// contact sheet of them all into OUTDIR/../contact_sheet.png and the art
// against the game's boxes into OUTDIR/../box_sheet.png.
#include "box_sheet.h"
#include "contact_sheet.h"
#include "picture_render.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: picturegen OUTDIR\n");
        return 2;
    }
    try
    {
        std::filesystem::path out = std::filesystem::absolute(argv[1]).lexically_normal();
        if (out.filename().empty())
            out = out.parent_path(); // the name had a trailing slash
        std::filesystem::create_directories(out);
        std::vector<cStrip> strips;
        for (int i = 0; i < gPictureCount; ++i)
        {
            strips.push_back(gRenderStrip(gPictures[i]));
            const std::string file = (out / gPictures[i].m_File).string();
            if (!gWriteStrip(file, gPictures[i], strips.back()))
            {
                std::fprintf(stderr, "picturegen: could not write %s\n", file.c_str());
                return 1;
            }
        }
        const std::string sheet = (out.parent_path() / "contact_sheet.png").string();
        const std::string boxes = (out.parent_path() / "box_sheet.png").string();
        for (const auto& [path, write] :
             {std::make_pair(sheet, &gWriteContactSheet), std::make_pair(boxes, &gWriteBoxSheet)})
            if (!write(path, strips))
            {
                std::fprintf(stderr, "picturegen: could not write %s\n", path.c_str());
                return 1;
            }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "picturegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
