// The saver of the killed-save test: writes the quote XML export of two versions in turn to
// the path it is given, for ever, until it is killed. It prints "saved" after each save, so
// that the test knows how long one takes.

#include <QtCore/QCoreApplication>

#include <cstdio>

#include "SaverQuotes.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/quote/model/QuoteXml.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(Workshop::Keys::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(Workshop::Keys::kApplication));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <target>\n", argv[0]);
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QuoteModule::QuoteData versions[] = { QuoteSaver::version(0), QuoteSaver::version(1) };
    for (unsigned n = 0;; ++n) {
        const QString error = QuoteModule::generateXml(versions[n % 2], target);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        std::printf("saved\n");
        std::fflush(stdout);
    }
}
