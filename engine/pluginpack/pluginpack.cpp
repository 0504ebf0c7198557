// The classes pluginpack.dll registers with the plug-in system.
#include "pp_bmpsprite.h"
#include "pp_chunkstream.h"
#include "pp_chunksystem.h"
#include "pp_defaultkeyboard.h"
#include "pp_defaultmouse.h"
#include "pp_directdraw.h"
#include "pp_filestream.h"
#include "pp_jpegsprite.h"
#include "pp_memorystream.h"
#include "pp_resourcestream.h"
#include "pp_russiansprite.h"

#include "qel_plugin.h"

// Only concrete classes are listed: the BMP and JPEG sprites appear, their shared base
// cPictureSprite does not. A class added here needs its header included above and its line between
// the BEGIN and END macros.
QEL_PLUGIN_BEGIN
    QEL_PLUGIN_CLASS(cFileStream)
    QEL_PLUGIN_CLASS(cMemoryStream)
    QEL_PLUGIN_CLASS(cResourceStream)
    QEL_PLUGIN_CLASS(cChunkSystem)
    QEL_PLUGIN_CLASS(cChunkStream)
    QEL_PLUGIN_CLASS(cDirectDraw)
    QEL_PLUGIN_CLASS(cBmpSprite)
    QEL_PLUGIN_CLASS(cJpegSprite)
    QEL_PLUGIN_CLASS(cRussianSprite)
    QEL_PLUGIN_CLASS(cDefaultMouse)
    QEL_PLUGIN_CLASS(cDefaultKeyboard)
QEL_PLUGIN_END
