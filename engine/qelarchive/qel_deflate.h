// cDeflate: whole entries compressed with zlib's deflate and back. Inflate
// trusts nothing: the data must give exactly the announced number of bytes,
// end where the stored bytes end and pass zlib's checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cDeflate
{
public:
    // The largest entry kept deflated: readers inflate an entry whole, so
    // its full size bounds the memory one open entry takes.
    static const uint32_t MaxFullSize = 64u << 20;
    // Deflate never packs more than 1032 bytes into one; a stored size that
    // claims more is damaged.
    static const uint32_t MaxRatio = 1032;

    // The zlib stream of data at level 6; false when zlib fails.
    static bool Compress(const std::vector<uint8_t>& data, std::vector<uint8_t>& packed);
    // The fullSize bytes of a zlib stream; false with a reason when the
    // stream is damaged or does not hold exactly that many bytes.
    static bool Inflate(const std::vector<uint8_t>& packed, uint32_t fullSize, std::vector<uint8_t>& data,
                        std::string& error);
};
