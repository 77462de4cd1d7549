#pragma once
// How much a printed page shows where: a PDF page as poppler's pdftoppm renders it, counted in
// dark pixels inside a box. For tests that ask whether an output drew something in a frame (or
// nothing outside it) without trusting the program's own renderer.

#include <QtCore/QRectF>

#include <string>

namespace TqnTest {

// The pixels darker than `darkerThan` (grey 0 to 255) of page `page` (from 1) rendered at `dpi`,
// inside `box` given in fractions of the page (0,0 top left; the rows and columns from
// int(top * height) up to, not with, int(bottom * height)); -1 when the page does not render.
int pdfPageInk(const std::string& pdf, int page, int dpi, const QRectF& box, int darkerThan = 160);

} // namespace TqnTest
