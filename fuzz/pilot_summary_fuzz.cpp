// Any file content loaded as a pilot file, and the career summary of every
// record that loads. Past the size of a record, the rest of the input names
// the pilot in the report of the record's bytes.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "pilot/pilot_file.h"
#include "summary/summary_report.h"

using namespace pilot;
using namespace summary;

namespace {

// A file system whose every file holds the input; reads come in pieces whose
// size the content chooses, so short reads are taken too.
class InputFile final : public platform::FileSystem {
  public:
    explicit InputFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
        std::size_t sum = 0;
        for (auto b : bytes) sum += b;
        piece_ = 1 + sum % 700;
    }
    int open(const std::string&, int, platform::FileMode) const override {
        offset_ = 0;
        return kFd;
    }
    platform::ByteCount read(int fd, void* buf, std::size_t n) const override {
        if (fd != kFd) return fail(EBADF);
        const std::size_t count = std::min({n, piece_, bytes_.size() - offset_});
        std::memcpy(buf, bytes_.data() + offset_, count);
        offset_ += count;
        return static_cast<platform::ByteCount>(count);
    }
    platform::ByteCount write(int, const void*, std::size_t) const override { return fail(EROFS); }
    int fstat(int fd, struct stat* st) const override {
        if (fd != kFd) return fail(EBADF);
        *st = {};
        st->st_mode = S_IFREG | 0644;
        st->st_size = static_cast<decltype(st->st_size)>(bytes_.size());
        return 0;
    }
    int fsync(int) const override { return 0; }
    int fchmod(int, platform::FileMode) const override { return fail(EROFS); }
    int close(int fd) const override { return fd == kFd ? 0 : fail(EBADF); }
    int rename(const std::string&, const std::string&) const override { return fail(EROFS); }
    int unlink(const std::string&) const override { return fail(EROFS); }

  private:
    static constexpr int kFd = 1000;
    static int fail(int error) {
        errno = error;
        return -1;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t piece_;
    mutable std::size_t offset_ = 0;
};

void checkReport(const TPilotRecord& record, const std::string& fileName) {
    const auto lines = BuildSummaryReport(record, fileName);
    Require(lines.size() == kSummaryLineCount, "the report has its fixed number of lines");
    std::size_t expected = 0;
    for (const auto& line : lines) expected += line.size() + 2;
    const std::string text = SummaryText(lines);
    Require(text.size() == expected, "the text is the lines, each with CR LF");
    Require(text.ends_with("\r\n"), "the text ends with a line end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const InputFile file(bytes);
    TPilotRecord record;
    std::ranges::fill(record.bytes(), 0xA5);
    const TPilotRecord before = record;
    // The name only has to exist on the host; the bytes come from the input.
    const LoadOutcome outcome = loadPilotFile("/dev/null", record, file);
    if (size == kPilotRecordSize) {
        Require(outcome.status == LoadStatus::Loaded, "a record of the right size loads");
        Require(std::ranges::equal(record.bytes(), bytes), "the record is the file's bytes");
        checkReport(record, "ROOKIE.PLT");
        return 0;
    }
    Require(outcome.status == LoadStatus::WrongSize, "any other size is refused");
    Require(record == before, "a refused load leaves the record as it was");
    if (size > kPilotRecordSize) {
        std::ranges::copy(bytes.first(kPilotRecordSize), record.bytes().begin());
        const std::span<const std::uint8_t> name = bytes.subspan(kPilotRecordSize);
        checkReport(record, std::string(name.begin(), name.end()));
    }
    return 0;
}
