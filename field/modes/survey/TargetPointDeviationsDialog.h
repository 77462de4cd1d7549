#pragma once

// A deviation table of the survey in a dialog, with its CSV export.

#include <QtCore/QString>

#include "kit/Dialog.h"

class QGroupBox;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrOutputTable;
}

namespace FieldModes {

class TargetPointDeviationsWidget;

class TargetPointDeviationsDialog : public Kit::Dialog {
    Q_OBJECT
public:
    // The table is not owned and must outlive the dialog.
    TargetPointDeviationsDialog(const TqnSD::MsrOutputTable* table, const QString& exportName,
        Tqn::Ipc::ServiceProxies* proxies, QWidget* parent = nullptr);

    QGroupBox* groupBox = nullptr;
    TargetPointDeviationsWidget* targetPointDeviationsWidget = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* closeButton = nullptr;

    const QString& exportName() const { return m_exportName; }

public slots:
    void on_exportButton_clicked();

private:
    Tqn::Ipc::ServiceProxies* m_proxies;
    QString m_exportName;
};

} // namespace FieldModes
