/* The bench's reference for --set: each file named is saved on its own, the
   plain way a program makes one save durable. Its bytes are read, written
   to a new file beside it, that file is flushed to disk and given the old
   one's permission bits, renamed over the old one, and the folder is
   flushed so that the rename lasts. One file after the other, nothing
   shared between them: what a careful save of each costs the disk. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int save(const char* path) {
    char bytes[65536], temp[4096], folder[4096];
    const int in = open(path, O_RDONLY);
    if (in < 0) return -1;
    struct stat st;
    const ssize_t n = fstat(in, &st) == 0 ? read(in, bytes, sizeof bytes) : -1;
    close(in);
    if (n < 0) return -1;
    if (snprintf(temp, sizeof temp, "%s.tmp", path) >= (int)sizeof temp) return -1;
    const int out = open(temp, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (out < 0) return -1;
    if (write(out, bytes, (size_t)n) != n || fsync(out) != 0 ||
        fchmod(out, st.st_mode & 07777) != 0 || close(out) != 0 || rename(temp, path) != 0) {
        unlink(temp);
        return -1;
    }
    const char* slash = strrchr(path, '/');
    if (slash)
        snprintf(folder, sizeof folder, "%.*s", (int)(slash - path + 1), path);
    else
        strcpy(folder, ".");
    const int dir = open(folder, O_RDONLY | O_DIRECTORY);
    if (dir < 0) return -1;
    const int synced = fsync(dir);
    close(dir);
    return synced;
}

int main(int argc, char** argv) {
    int failed = 0;
    for (int i = 1; i < argc; ++i)
        if (save(argv[i]) != 0) {
            perror(argv[i]);
            failed = 1;
        }
    return failed;
}
