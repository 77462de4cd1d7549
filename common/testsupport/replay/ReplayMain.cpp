// Replays a fuzz target over its seed corpus in the ordinary test build, so a reader's crash on
// a known input fails the tests without clang or libFuzzer. One executable holds every target
// of a library; the first argument names the one to run.
#include "testsupport/replay/ReplayTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const TqnReplay::Target* target = nullptr;
    if (argc >= 2)
        for (const TqnReplay::Target* t = TqnReplay::kTargets; t->name; ++t)
            if (std::strcmp(t->name, argv[1]) == 0)
                target = t;
    if (!target) {
        std::fprintf(stderr, "usage: %s TARGET CORPUS...\ntargets:", argv[0]);
        for (const TqnReplay::Target* t = TqnReplay::kTargets; t->name; ++t)
            std::fprintf(stderr, " %s", t->name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        std::vector<fs::path> files;
        const fs::path arg(argv[i]);
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg, ec))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        else if (fs::is_regular_file(arg, ec)) {
            files.push_back(arg);
        }
        else {
            std::fprintf(stderr, "no corpus at %s\n", argv[i]);
            return 2;
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::vector<char> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
            target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
    }
    // An empty buffer is always worth one run: readers meet empty files in the wild.
    target->run(nullptr, 0);
    std::printf("%s: replayed %d inputs\n", target->name, count);
    return 0;
}
