// The MD5 compression of one 64-byte block (RFC 1321), shared by the site's
// two digest forms: the 16-hex form over character codes and the 32-hex form
// over GB2312 bytes. Each builds its own padded message; this is the rest.
#pragma once

#include <array>
#include <cstdint>

namespace tarvenix {

using Md5State = std::array<uint32_t, 4>;

inline constexpr Md5State kMd5Start = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// Mixes the block's sixteen little-endian words into `state`.
void Md5Block(Md5State& state, const uint32_t (&words)[16]);

}  // namespace tarvenix
