// Renders SVG drawings to PNG at their own size and at twice it, for the resources.
//   svgrender <source folder> <output folder> <drawing.svg>...
// writes <output folder>/<drawing>.png and <drawing>@2x.png for each.

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdio>

namespace {

bool render(QSvgRenderer& renderer, int scale, const QString& target)
{
    // A drawing of 24 by 24 at scale 2 gives a 48 by 48 image, and the renderer stretches the
    // drawing over all of it, so the vectors are redrawn rather than enlarged.
    const QSize size = renderer.defaultSize() * scale;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, which would show wherever the drawing paints
    // nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Saving does not create folders, so a drawing named with a subfolder needs its target folder
    // made first.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    return image.save(target, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Two folders without a drawing pass this check; the loop then runs zero times and the exit
    // code is 0.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: svgrender <source folder> <output folder> <drawing.svg>...\n");
        return 2;
    }
    const QDir source(args.at(1));
    const QDir output(args.at(2));
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString drawing = args.at(i);
        QSvgRenderer renderer(source.filePath(drawing));
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
            std::fprintf(stderr, "svgrender: %s is not a drawing Qt can render\n", qPrintable(drawing));
            // The first failure ends the run, leaving the PNGs of earlier drawings in place.
            return 1;
        }
        // Cuts ".svg": "filetypes/pdf.svg" becomes "filetypes/pdf", keeping the subfolder in the
        // output path.
        const QString stem = drawing.chopped(4);
        for (int scale : { 1, 2 }) {
            const QString target
                = output.filePath(scale == 1 ? stem + QStringLiteral(".png") : stem + QStringLiteral("@2x.png"));
            if (!render(renderer, scale, target)) {
                std::fprintf(stderr, "svgrender: cannot write %s\n", qPrintable(target));
                return 1;
            }
        }
    }
    return 0;
}
