/*
 * Renders one PDF page to a PNG in a temporary folder with pdftoppm and counts the dark pixels
 * inside a box.
 */
#include "testsupport/PdfInk.h"

#include "testsupport/TestSupport.h"

#include <QtGui/QImage>

namespace TqnTest {

int pdfPageInk(const std::string& pdf, int page, int dpi, const QRectF& box, int darkerThan)
{
    TempDir dir;
    const std::string stem = (dir.path() / "page").string();
    // The -singlefile option keeps pdftoppm from adding a page number to the name, so the picture
    // is stem plus .png.
    const CheckerResult rendered = runChecker({ "pdftoppm", "-r", std::to_string(dpi), "-png", "-singlefile", "-f",
        std::to_string(page), "-l", std::to_string(page), pdf, stem });
    const QImage image(QString::fromStdString(stem + ".png"));
    // A failed rendering stays apart from 0, which means no ink.
    if (rendered.exitCode != 0 || image.isNull())
        return -1;
    int ink = 0;
    for (int y = int(box.top() * image.height()); y < int(box.bottom() * image.height()) && y < image.height(); ++y)
        for (int x = int(box.left() * image.width()); x < int(box.right() * image.width()) && x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < darkerThan ? 1 : 0;
    return ink;
}

} // namespace TqnTest
