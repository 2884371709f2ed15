// Names between the program's UTF-8 and the UTF-16 of Windows' file calls.
// A name Windows hands over may hold a surrogate without its pair; it is
// carried through UTF-8 as the three bytes of its code unit and comes back
// unchanged, so that every existing file can be named again.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// A byte that is not part of valid UTF-8 becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace platform
