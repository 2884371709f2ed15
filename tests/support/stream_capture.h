// A standard stream sent to a file while one lives, on every host: what a
// command writes to standard output or error, caught where a test reads it.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <string>

#include "support/temp_folder.h"

namespace test_support {

class StreamToFile {
  public:
    // stream is stdout or stderr; path is emptied first where truncate.
    StreamToFile(std::FILE* stream, const std::string& path, bool truncate = true)
        : stream_(stream), fd_(stream == stderr ? 2 : 1) {
        std::fflush(stream_);
#ifdef _WIN32
        saved_ = ::_dup(fd_);
        const int to = ::_wopen(pathOf(path).c_str(),
                                _O_WRONLY | _O_CREAT | _O_BINARY | (truncate ? _O_TRUNC : 0),
                                _S_IREAD | _S_IWRITE);
        ::_dup2(to, fd_);
        ::_close(to);
#else
        saved_ = ::dup(fd_);
        const int to = ::open(path.c_str(), O_WRONLY | O_CREAT | (truncate ? O_TRUNC : 0), 0644);
        ::dup2(to, fd_);
        ::close(to);
#endif
    }
    StreamToFile(const StreamToFile&) = delete;
    StreamToFile& operator=(const StreamToFile&) = delete;
    ~StreamToFile() {
        std::fflush(stream_);
        std::clearerr(stream_);
#ifdef _WIN32
        ::_dup2(saved_, fd_);
        ::_close(saved_);
#else
        ::dup2(saved_, fd_);
        ::close(saved_);
#endif
    }

  private:
    std::FILE* stream_;
    int fd_;
    int saved_ = -1;
};

}  // namespace test_support
