#pragma once
// Names a new information configuration, optionally starting as a copy of an existing one, and
// appends it to the caller's list once the name is accepted.

#include "kit/Dialog.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Kit {
class LineEdit;
}
namespace Tqn {
class InfoConfig;
}

namespace Field {

using InfoConfigList = std::vector<std::unique_ptr<Tqn::InfoConfig>>;

class NewInfoConfigDlg : public Kit::Dialog {
    Q_OBJECT
public:
    NewInfoConfigDlg(QWidget* parent, InfoConfigList& configs);
    ~NewInfoConfigDlg() override;

    // An empty first entry (based on nothing), then every named configuration in list order.
    void fillBaseList();
    // The configuration named exactly name; null for an empty name or none.
    Tqn::InfoConfig* findConfig(const QString& name) const;

    // The form ("NewInfoConfigDlgClass").
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* configGroup = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* nameLabel = nullptr;
    Kit::LineEdit* nameEdit = nullptr;
    QLabel* configsLabel = nullptr;
    QComboBox* configsCombo = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();

    InfoConfigList& m_configs;
};

} // namespace Field
