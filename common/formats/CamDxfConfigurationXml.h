#pragma once
// Imports the machine maker's configuration XML (root "CAMDXFConfiguration")
// into a configuration. The reader is strict and streaming: the first fault
// stops the import with one message naming it and its line and column.

#include <QtCore/QObject>
#include <QtCore/QString>

#include "formats/CamDxfConfiguration.h"

class QIODevice;

namespace camdxf {

class ConfigurationXml : public QObject {
    Q_OBJECT

public:
    explicit ConfigurationXml(QObject* parent = nullptr);

    // A machine's file holds some dozens of macros and properties; a file beyond this is not
    // read at all, so that what it would build stays bounded.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // Fills configuration from the file; its name becomes the file's base
    // name. False with errorString() set when the document is not read whole
    // or the file is larger than kMaxFileBytes.
    [[nodiscard]] bool read(const QString& path, Configuration& configuration);
    // The same over an open device (the name is given by the caller).
    [[nodiscard]] bool readDevice(QIODevice& device, const QString& baseName, Configuration& configuration);

    QString errorString() const { return m_error; }

private:
    QString m_error;
};

} // namespace camdxf
