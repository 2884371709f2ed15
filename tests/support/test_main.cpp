// The main of every test program. Its tests run with a folder of their own
// for temporary files, the home, the state folder and the working folder, so
// that no test can write into the machine's; what a test could still reach outside it (the
// devices the tests use, the real home's state folder) is compared before
// and after, and anything left in the run's own folders is named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/environment.h"

namespace {

namespace fs = std::filesystem;

// Each variable that names a folder a test could write to, and the run's
// folder it points to instead.
struct Redirected {
    const char* variable;
    const char* folder;
};
#ifdef _WIN32
constexpr Redirected kRedirected[] = {
    {"TMP", "tmp"}, {"TEMP", "tmp"}, {"USERPROFILE", "home"}, {"LOCALAPPDATA", "state"}};
constexpr const char* kDevices[] = {"NUL"};
#else
constexpr Redirected kRedirected[] = {
    {"TMPDIR", "tmp"}, {"HOME", "home"}, {"XDG_STATE_HOME", "state"}};
constexpr const char* kDevices[] = {"/dev/null", "/dev/full", "/dev/zero", "/dev/tty"};
#endif
constexpr const char* kFolders[] = {"tmp", "home", "state", "work"};

std::vector<std::string> namesIn(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a path is: its kind, its inode and device where the host has them,
// and for a folder its names.
std::string describe(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return "absent";
    std::ostringstream out;
    out << static_cast<int>(status.type());
#ifndef _WIN32
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) out << " ino " << st.st_ino << " rdev " << st.st_rdev;
#endif
    if (fs::is_directory(status))
        for (const auto& name : namesIn(path)) out << " " << name;
    return out.str();
}

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// A new folder of a name no one else has, in the machine's temporary folder.
fs::path newRunFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path path =
            fs::temp_directory_path() / ("talven-run-" + std::to_string(random() % 1000000000u));
        std::error_code ec;
        if (fs::create_directory(path, ec)) return path;
    }
    std::abort();
}

class OwnFolders : public ::testing::Environment {
  public:
    void SetUp() override {
        for (const auto& r : kRedirected) saved_.push_back(env(r.variable));
        watched_.assign(std::begin(kDevices), std::end(kDevices));
        for (const char* variable : {"HOME", "XDG_STATE_HOME", "LOCALAPPDATA"}) {
            const char* below = std::string_view(variable) == "HOME" ? "/.local/state" : "";
            if (auto folder = env(variable)) watched_.push_back(*folder + below + "/talven");
        }
        for (const auto& path : watched_) before_.push_back(describe(path));

        root_ = newRunFolder();
        // Reachable by a test's unprivileged child.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        for (const char* sub : kFolders) fs::create_directory(root_ / sub);
        for (const auto& r : kRedirected)
            test_support::setEnvironment(r.variable, (root_ / r.folder).string());
        // A relative name (a pilot "ROOKIE.PLT") lands here, not where the run began.
        started_ = fs::current_path();
        fs::current_path(root_ / "work");
    }

    void TearDown() override {
        std::error_code ec;
        fs::current_path(started_, ec);
        for (std::size_t i = 0; i < watched_.size(); ++i)
            EXPECT_EQ(describe(watched_[i]), before_[i]) << watched_[i] << " changed";
        for (const char* sub : kFolders)
            EXPECT_EQ(namesIn(root_ / sub), std::vector<std::string>{})
                << "left behind in the run's " << sub << " folder";
        for (std::size_t i = 0; i < std::size(kRedirected); ++i)
            test_support::setEnvironment(kRedirected[i].variable, saved_[i]);
        fs::remove_all(root_, ec);
    }

  private:
    fs::path root_, started_;
    std::vector<std::optional<std::string>> saved_;
    std::vector<std::string> watched_, before_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new OwnFolders);
    return RUN_ALL_TESTS();
}
