#pragma once
// The output of an export that draws its own pages through a report template (the nesting
// and quote exports): the file's temporary is made before anything is drawn, so that a folder
// that cannot be written fails first; the pages are drawn into memory at the templates' 1200
// dots per inch on paper without margins; the file is replaced only once the whole document
// is there, and a failure at any step leaves it as it was.

#include <memory>

#include <QtCore/QBuffer>
#include <QtCore/QString>
#include <QtGui/QPageLayout>

#include "base/files/AtomicFile.h"

class QPageSize;
class QPainter;
class QPdfWriter;

namespace Tqn {

class TemplatePdfOutput {
public:
    // The dots per inch the templates' sizes are given in.
    static constexpr int kResolution = 1200;

    explicit TemplatePdfOutput(const QString& outputFile);
    ~TemplatePdfOutput();
    TemplatePdfOutput(const TemplatePdfOutput&) = delete;
    TemplatePdfOutput& operator=(const TemplatePdfOutput&) = delete;

    // Makes the file's temporary; false when it cannot be made.
    [[nodiscard]] bool open();
    // The writer with the document's title and its first page, and the painter begun on it
    // with the exports' plain Arial; false when the painter cannot begin.
    [[nodiscard]] bool begin(
        QPainter& painter, const QString& title, const QPageSize& paper, QPageLayout::Orientation orientation);
    // The writer between begin and finish, for new pages.
    QPdfWriter& writer() const { return *m_writer; }
    // Ends the painter and puts the document in place of the file; false when either fails.
    [[nodiscard]] bool finish(QPainter& painter);

private:
    AtomicFile m_file;
    QBuffer m_content;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace Tqn
