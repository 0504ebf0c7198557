#include "test_note.h"

QEL_DEFINE_CLASS(cTestNote, cObject, "cTestNote", idiSerializable, true)
QEL_DEFINE_CLASS(cTestPlain, cObject, "cTestPlain", 0, true)

int cTestNote::theLoads = 0;

void cTestNote::Save(iIOStream* stream)
{
    int length = int(m_Text.size());
    stream->Write(&length, 4);
    stream->Write(m_Text.data(), length);
}

void cTestNote::Load(iIOStream* stream)
{
    theLoads++;
    int length = 0;
    stream->Read(&length, 4);
    m_Text.resize(length > 0 && length < 4096 ? length : 0);
    stream->Read(&m_Text[0], int(m_Text.size()));
}
