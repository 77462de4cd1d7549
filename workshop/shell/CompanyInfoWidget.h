#pragma once

// The "Company Info" settings page: the shop's contact fields and its logo.

#include "workshop/core/company/CompanyInfo.h"
#include "workshop/core/settings/AbstractSettingsPage.h"

#include <QtGui/QPixmap>

class QLabel;
class QPushButton;

namespace Tqn {
class FieldsWidget;
}

namespace Workshop {

class CompanyInfoWidget : public AbstractSettingsPage {
    Q_OBJECT
public:
    // folder: where "CompanyInfo.ini" lives; the user's data folder when empty.
    explicit CompanyInfoWidget(QWidget* parent = nullptr, const QString& folder = QString());

    void load() override;
    bool isModified() const override { return m_modified; }
    QString validate() override;
    // Writes the record and the logo; a failure is told to the user and leaves the page as it is.
    void save() override;

    const CompanyInfo& info() const { return m_info; }
    const QPixmap& logo() const { return m_logo; }
    Tqn::FieldsWidget* fieldsWidget() const { return m_fields; }
    QLabel* logoLabel() const { return m_logoLabel; }
    // Takes an image file as the logo, as the file dialog would; false (with a message) when
    // it cannot be read.
    bool takeLogoFile(const QString& path);

public slots:
    void onValueChanged();
    void on_removeLogoButton_clicked();
    void on_browseLogoButton_clicked();

private:
    void updateLogo();

    QString m_folder;
    CompanyInfo m_info;
    QPixmap m_logo;
    QString m_lastLogoPath;
    bool m_modified = false;
    Tqn::FieldsWidget* m_fields = nullptr;
    QLabel* m_logoLabel = nullptr;
    QPushButton* m_removeLogo = nullptr;
};

} // namespace Workshop
