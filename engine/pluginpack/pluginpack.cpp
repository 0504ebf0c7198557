// The classes pluginpack.dll registers with the plug-in system.
#include "pp_chunkstream.h"
#include "pp_chunksystem.h"
#include "pp_filestream.h"
#include "pp_memorystream.h"
#include "pp_resourcestream.h"

#include "qel_plugin.h"

QEL_PLUGIN_BEGIN
    QEL_PLUGIN_CLASS(cFileStream)
    QEL_PLUGIN_CLASS(cMemoryStream)
    QEL_PLUGIN_CLASS(cResourceStream)
    QEL_PLUGIN_CLASS(cChunkSystem)
    QEL_PLUGIN_CLASS(cChunkStream)
QEL_PLUGIN_END
