// Build step: turns the built-in report templates, kept as XML in the source tree, into the
// template files that the programs load from "Pdf Templates" beside them.
//
//   publish_convert_templates <output folder> <template.xml>...
//
// Each "<name>.xml" becomes "<name>.pdfTmpl"; the first fault stops the build with its message.

#include <cstdio>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <template.xml>...\n", argv[0]);
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(args.at(1)));
        return 1;
    }
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QFileInfo source(args.at(i));
        Tqn::PdfTemplate tmpl;
        Tqn::PdfTemplateXml reader;
        if (!reader.importFile(source.absoluteFilePath(), tmpl)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(source.filePath()), qPrintable(reader.errorText()));
            return 1;
        }
        const QString target = out.absoluteFilePath(source.completeBaseName() + QStringLiteral(".pdfTmpl"));
        QString error;
        if (!tmpl.storeFile(target, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(target), qPrintable(error));
            return 1;
        }
    }
    return 0;
}
