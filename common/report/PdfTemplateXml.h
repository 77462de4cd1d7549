#pragma once
// Imports report templates that people write as XML (root "TracelonPDF",
// versions "1.0" and "1.1"). The reader is strict and streaming: the first fault
// ends the import with one message that names it, its line and its column.

#include <QtCore/QObject>
#include <QtCore/QString>

class QXmlStreamReader;

namespace Tqn {

class PdfTemplate;

class PdfTemplateXml : public QObject {
    Q_OBJECT

public:
    // Template XML files are a few kilobytes; larger files are refused unread.
    static constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

    explicit PdfTemplateXml(QObject* parent = nullptr);
    ~PdfTemplateXml() override;

    // Reads the file into target (a new template). On failure errorText() says
    // why; target may hold what was read before the fault and is to be discarded.
    bool importFile(const QString& path, PdfTemplate& target);
    QString errorText() const { return m_errorText; }

    // The grammar reader; true only when the document ends without a fault.
    bool readTemplate(QXmlStreamReader& reader, PdfTemplate& target);

private:
    class Grammar;
    QString m_errorText;
};

} // namespace Tqn
