/*
 * Drives one PDF export in a fixed order: open, begin, drawing by the caller, finish. The pages
 * collect in m_content, and finish copies them to m_file and commits it.
 */
#include "report/PdfWriterSetup.h"

#include <QtGui/QFont>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace Tqn {

TemplatePdfOutput::TemplatePdfOutput(const QString& outputFile)
    : m_file(outputFile)
{
}

TemplatePdfOutput::~TemplatePdfOutput() = default;

bool TemplatePdfOutput::open()
{
    // The temporary comes first; the buffer is opened only if it could be made.
    return m_file.open() && m_content.open(QIODevice::WriteOnly);
}

bool TemplatePdfOutput::begin(
    QPainter& painter, const QString& title, const QPageSize& paper, QPageLayout::Orientation orientation)
{
    m_writer = std::make_unique<QPdfWriter>(&m_content);
    m_writer->setResolution(kResolution);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Tracelon"));
    m_writer->setPageLayout(QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!painter.begin(m_writer.get()))
        return false;
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    return true;
}

bool TemplatePdfOutput::finish(QPainter& painter)
{
    // The painter ends before the writer goes, since the writer is its paint device; if that
    // fails, nothing is written to m_file.
    if (!painter.end())
        return false;
    // The writer completes the document in the buffer as it goes.
    m_writer.reset();
    const QByteArray& bytes = m_content.data();
    return m_file.write(bytes.constData(), static_cast<size_t>(bytes.size())) && m_file.commit();
}

} // namespace Tqn
