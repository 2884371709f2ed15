// The bench's reference for the start of a command: a C++ program that only
// starts, writes its own name and ends, linked with the shared C++ library
// as the Debian package links TALVEN. No program of that kind starts much
// faster, so it shows how near cat such a command can come at all.
#include <cstdio>
#include <string>

int main(int, char** argv) {
    const std::string name = std::string(argv[0]) + "\n";
    return std::fputs(name.c_str(), stdout) < 0;
}
