// Out-of-line destructors of the stream, archive and serialisation
// interfaces, so each has one home for its type information.
#include "qel_chunksys.h"
#include "qel_serializable.h"
#include "qel_stream.h"

iInStream::~iInStream() {}
iOutStream::~iOutStream() {}
iChunkSys::~iChunkSys() {}
iSerializable::~iSerializable() {}
