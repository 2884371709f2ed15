/* The bench's reference for the screen figures: a program of no framework
   that shows one whole frame the way a text-mode program's first screen
   looks (a bar on top, a shaded desktop, a status row), every cell written
   with plain escape sequences, then waits for a key and leaves. It knows
   nothing of what the terminal shows already, so it is what drawing a frame
   costs at the least. */
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

static const char kTop[] = " Pilot  Edit  Summary  Window";
static const char kBottom[] = " Alt-X Exit  F2 Save  F3 Open  F10 Menu";

/* PC attribute: background in the high nibble, foreground in the low. */
static void pen(int attr) {
    static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int fg = attr & 15, bg = attr >> 4;
    printf("\033[0;%d;%dm", (fg & 8 ? 90 : 30) + ansi[fg & 7], (bg & 8 ? 100 : 40) + ansi[bg & 7]);
}

static void bar(const char* text, int width, int last) {
    const int n = (int)strlen(text);
    for (int x = 0; x < width - last; ++x) putchar(x < n ? text[x] : ' ');
}

int main(void) {
    int width = 80, height = 25;
    struct winsize size;
    if (ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        width = size.ws_col;
        height = size.ws_row;
    }
    struct termios saved, raw;
    if (tcgetattr(0, &saved) != 0) return 1;
    raw = saved;
    cfmakeraw(&raw);
    tcsetattr(0, TCSAFLUSH, &raw);

    static char buffer[1 << 16];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    fputs("\033[?1049h\033[?25l\033[H", stdout);
    pen(0x70);
    bar(kTop, width, 0);
    pen(0x17);
    for (int y = 1; y < height - 1; ++y) {
        printf("\033[%d;1H", y + 1);
        for (int x = 0; x < width; ++x) fputs("\xe2\x96\x91", stdout); /* the shade */
    }
    printf("\033[%d;1H", height);
    pen(0x70);
    bar(kBottom, width, 1); /* the last cell would scroll some terminals */
    fflush(stdout);

    char key;
    if (read(0, &key, 1) < 0) key = 0;
    fputs("\033[0m\033[?25h\033[?1049l", stdout);
    fflush(stdout);
    tcsetattr(0, TCSAFLUSH, &saved);
    return 0;
}
