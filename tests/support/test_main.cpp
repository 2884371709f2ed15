// The main of every test program. Its tests run with a folder of their own
// for temporary files, the home and the state folder, so that no test can
// write into the machine's; what a test could still reach outside it (the
// devices the tests use, the real home's state folder) is compared before
// and after, and anything left in the run's own folders is named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// What a path is: its kind, its inode and device, and for a folder its names.
std::string describe(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "absent";
    std::ostringstream out;
    out << std::oct << (st.st_mode & S_IFMT) << std::dec << " ino " << st.st_ino << " rdev "
        << st.st_rdev;
    if (S_ISDIR(st.st_mode))
        for (const auto& name : namesIn(path)) out << " " << name;
    return out.str();
}

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

class OwnFolders : public ::testing::Environment {
  public:
    void SetUp() override {
        for (const char* name : kVariables) saved_.push_back(env(name));
        watched_ = {"/dev/null", "/dev/full", "/dev/zero", "/dev/tty"};
        if (auto home = env("HOME")) watched_.push_back(*home + "/.local/state/talven");
        if (auto xdg = env("XDG_STATE_HOME")) watched_.push_back(*xdg + "/talven");
        for (const auto& path : watched_) before_.push_back(describe(path));

        std::string tmpl = (fs::temp_directory_path() / "talven-run-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        root_ = tmpl;
        ::chmod(root_.c_str(), 0755);  // reachable by a test's unprivileged child
        for (const char* sub : kFolders) fs::create_directory(root_ / sub);
        ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
        ::setenv("HOME", (root_ / "home").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
    }

    void TearDown() override {
        for (std::size_t i = 0; i < watched_.size(); ++i)
            EXPECT_EQ(describe(watched_[i]), before_[i]) << watched_[i] << " changed";
        for (const char* sub : kFolders)
            EXPECT_EQ(namesIn(root_ / sub), std::vector<std::string>{})
                << "left behind in the run's " << sub << " folder";
        for (std::size_t i = 0; i < std::size(kVariables); ++i) restore(kVariables[i], saved_[i]);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

  private:
    static constexpr const char* kVariables[] = {"TMPDIR", "HOME", "XDG_STATE_HOME"};
    static constexpr const char* kFolders[] = {"tmp", "home", "state"};
    fs::path root_;
    std::vector<std::optional<std::string>> saved_;
    std::vector<std::string> watched_, before_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new OwnFolders);
    return RUN_ALL_TESTS();
}
