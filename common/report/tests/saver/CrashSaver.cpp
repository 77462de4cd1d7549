// The saver of the crash-save test. It builds both versions of one kind of document once,
// says "ready", and then for every "go <version>" line on its input starts a new process
// (a fork, so the documents need not be built again) that saves the two versions in turn
// to the path for ever, saying "saved <version>" after each save. The test kills that
// process with SIGKILL; the saver reaps it and says "reaped", then waits for the next
// "go". End of input ends the saver.
//
//   report_crash_saver <kind> <path>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CrashVersions.h"

namespace {

void say(const std::string& line)
{
    const std::string text = line + '\n';
    // One write per line: lines of the saver and of its save process never interleave.
    const char* data = text.data();
    size_t size = text.size();
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

[[noreturn]] void saveForEver(const CrashSave::Versions& versions, const QString& path, int first)
{
    for (long i = 0;; ++i) {
        const int version = static_cast<int>((first + i) % 2);
        QString error;
        if (!versions.save(version, path, &error)) {
            say("failed " + error.toStdString());
            ::_exit(1);
        }
        say("saved " + std::to_string(version));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<CrashSave::Kind> kind = argc == 3 ? CrashSave::kindFromName(argv[1]) : std::nullopt;
    if (!kind) {
        std::fprintf(stderr, "usage: report_crash_saver measurement|calibration|door|template|sketchdxf <path>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    const CrashSave::Versions versions(*kind);
    say("ready");
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const std::string command(line);
        if (command.rfind("go ", 0) != 0)
            continue;
        const int first = std::atoi(command.c_str() + 3) == 0 ? 0 : 1;
        const pid_t child = ::fork();
        if (child < 0) {
            say("failed fork");
            return 1;
        }
        if (child == 0)
            saveForEver(versions, path, first);
        say("child " + std::to_string(child));
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        say(WIFSIGNALED(status) ? "reaped signal " + std::to_string(WTERMSIG(status))
                                : "reaped exit " + std::to_string(WEXITSTATUS(status)));
    }
    return 0;
}
