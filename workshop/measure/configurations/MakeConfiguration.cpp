// Build step: turns the measuring configurations' default files, kept as XML in the source tree,
// into the files that the Measure page copies for the field program from "Settings" beside the
// programs.
//
//   measure_make_configuration <output file> <source.xml> [<output file> <source.xml>]...
//
// A source whose root is "ProjectFields" or "MeasurementFields" becomes an information template
// (".tqad"), one whose root is "TracelonPDF" a report template (".pdfTmpl"). The first fault
// stops the build with its message.

#include <cstdio>
#include <memory>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrDefXml.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"

namespace {

QString rootName(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name().toString();
    }
    return {};
}

bool fail(const QString& path, const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(message));
    return false;
}

bool convert(const QString& target, const QString& source)
{
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail(target, QStringLiteral("cannot make the folder"));
    const QString root = rootName(source);
    if (root == QLatin1String("ProjectFields") || root == QLatin1String("MeasurementFields")) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return fail(source, file.errorString());
        TqnSD::MsrAttrDefXml reader;
        const std::unique_ptr<TqnSD::MsrAttrDefList> list = reader.read(&file, &root);
        if (!list)
            return fail(source, reader.errorText());
        return TqnSD::MsrAttrDefList::save(*list, target) || fail(target, QStringLiteral("cannot write the file"));
    }
    if (root == QLatin1String("TracelonPDF")) {
        Tqn::PdfTemplate tmpl;
        Tqn::PdfTemplateXml reader;
        if (!reader.importFile(QFileInfo(source).absoluteFilePath(), tmpl))
            return fail(source, reader.errorText());
        QString error;
        return tmpl.storeFile(target, &error) || fail(target, error);
    }
    return fail(source, QStringLiteral("neither information fields nor a report template"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() % 2 == 0) {
        std::fprintf(stderr, "usage: %s <output file> <source.xml> [<output file> <source.xml>]...\n", argv[0]);
        return 2;
    }
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (!convert(args.at(i), args.at(i + 1)))
            return 1;
    }
    return 0;
}
