#pragma once

// The information fields a shop prepares as a small XML document: read in
// one strict pass into a new list of attribute definitions, or refused with a
// translated message that names the broken rule and where reading stopped.

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

class QIODevice;

namespace TqnSD {

class MsrAttrDefList;

class MsrAttrDefXml : public QObject {
    Q_OBJECT

public:
    // A user's file: more than this is refused before it is parsed further.
    static constexpr int64_t kMaxBytes = 4 * 1024 * 1024;
    // Characters that the entities of one document may expand to.
    static constexpr int kMaxEntityExpansion = 4096;

    explicit MsrAttrDefXml(QObject* parent = nullptr);

    // Reads the document from the device's current position (the device stays
    // open). rootName, when given, is the one root element accepted
    // ("ProjectFields" or "MeasurementFields"); null accepts either. Null after
    // any failure, with errorText set; never throws for bad input.
    std::unique_ptr<MsrAttrDefList> read(QIODevice* device, const QString* rootName);
    // The message of the last failure, then "Line: %1, Column: %2.".
    QString errorText() const { return m_errorText; }

private:
    QString m_errorText;
};

} // namespace TqnSD
