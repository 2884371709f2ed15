// Names from outside, written to a terminal only in a form that cannot
// control it, and that a shell reads back as the same bytes.
#include "platform/shell_quote.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

// What bash makes of the quoted form: the bytes it stands for.
std::string readBack(const std::string& quoted) {
    int out[2];
    if (::pipe(out) != 0) return "(no pipe)";
    const std::string script = "printf %s " + quoted;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execlp("bash", "bash", "-c", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "(bash failed)";
}

TEST(ShellQuoted, PlainNamesStayAndOthersAreQuotedAsAShellReadsThem) {
    const struct {
        std::string_view text;
        const char* needed;
        const char* always;
    } cases[] = {
        {"ROOKIE.PLT", "ROOKIE.PLT", "'ROOKIE.PLT'"},
        {"my pilots/it's.PLT", "my pilots/it's.PLT", "'my pilots/it'\\''s.PLT'"},
        {"Pilote \xC3\xA9l\xC3\xA8ve.PLT", "Pilote \xC3\xA9l\xC3\xA8ve.PLT",
         "'Pilote \xC3\xA9l\xC3\xA8ve.PLT'"},
        {"", "", "''"},
        {"A\x1b.PLT", "'A'$'\\033''.PLT'", "'A'$'\\033''.PLT'"},
        {"\x1b]0;title\x07", "$'\\033'']0;title'$'\\a'", "$'\\033'']0;title'$'\\a'"},
        {"a\nb\tc\rd", "'a'$'\\n''b'$'\\t''c'$'\\r''d'", "'a'$'\\n''b'$'\\t''c'$'\\r''d'"},
        {"x\x7f", "'x'$'\\177'", "'x'$'\\177'"},
        {std::string_view("n\0l", 3), "'n'$'\\000''l'", "'n'$'\\000''l'"},
        // Escapes in a row share one $'...'; a quote next to them stands alone.
        {"\x1b[2J'", "$'\\033''[2J'\\'", "$'\\033''[2J'\\'"},
        // A C1 control (CSI) as UTF-8 and as a lone byte; bytes that are no UTF-8.
        {"a\xC2\x9B"
         "2J",
         "'a'$'\\302\\233''2J'", "'a'$'\\302\\233''2J'"},
        {"a\x9B"
         "2J",
         "'a'$'\\233''2J'", "'a'$'\\233''2J'"},
        {"\xC0\xAF", "$'\\300\\257'", "$'\\300\\257'"},                // overlong "/"
        {"\xED\xA0\x80", "$'\\355\\240\\200'", "$'\\355\\240\\200'"},  // a surrogate
        {"\xE2\x82", "$'\\342\\202'", "$'\\342\\202'"},                // cut short
        {"\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80", "'\xF0\x9F\x9A\x80'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shellQuoted(c.text), c.needed) << c.needed;
        EXPECT_EQ(shellQuoted(c.text, QuoteWhen::Always), c.always) << c.always;
        // A shell argument cannot hold a NUL byte.
        if (c.text.find('\0') == std::string_view::npos) {
            EXPECT_EQ(readBack(c.always), c.text) << c.always;
        }
    }
}

}  // namespace
}  // namespace platform
