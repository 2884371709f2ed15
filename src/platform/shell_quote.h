// Text from outside (a file name, a word of the command line) made safe to
// write to a terminal, in the form a shell reads back.
#pragma once
#include <string>
#include <string_view>

namespace platform {

enum class QuoteWhen { Needed, Always };

// Needed: the text as it is when every byte is printable (plain ASCII or
// UTF-8 that is no control); else quoted, each run of other bytes written as
// $'...' with C escapes, e.g. 'A'$'\033''.PLT'. Always: printable text is
// quoted too ('ROOKIE.PLT'), for messages that put a word in quotes.
std::string shellQuoted(std::string_view text, QuoteWhen when = QuoteWhen::Needed);

}  // namespace platform
