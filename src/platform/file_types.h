// The kinds of number the file services pass around, the same on every
// host: each host's own types are converted where its calls are made.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

using FileMode = std::uint32_t;    // permission bits, as 0644
using UserId = std::uint32_t;      // a file's owner; (UserId)-1 leaves it
using GroupId = std::uint32_t;     // a file's group; (GroupId)-1 leaves it
using ByteCount = std::ptrdiff_t;  // bytes moved by a read or write, -1 on failure
using FileOffset = std::int64_t;   // a length or position in a file

}  // namespace platform
