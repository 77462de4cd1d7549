// The second process of the watcher tests: writes files into a folder that the test process
// watches, so the watcher sees changes it did not make itself.
//   explorer_test_writer <folder> <count>   writes "<folder>/w<i>.txt" for i < count

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: explorer_test_writer <folder> <count>\n");
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    const int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        QFile file(folder.filePath(QStringLiteral("w%1.txt").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write("written by another process\n") < 0)
            return 1;
    }
    std::printf("done\n");
    return 0;
}
