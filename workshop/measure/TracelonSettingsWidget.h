#pragma once

// The Measure module's settings page: the measuring configuration, the device host's project
// folder and its USB folder. An empty project folder keeps the stored one.

#include "workshop/core/settings/AbstractSettingsPage.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace TracelonModule {

class TracelonSettingsWidget : public Workshop::AbstractSettingsPage {
    Q_OBJECT
public:
    // The chosen folder, empty when cancelled.
    using ChooseFolder = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;

    TracelonSettingsWidget(const QMap<QString, int>& configurations, QWidget* parent);

    void load() override;
    // Always saved: the page reports a change whenever it was shown.
    bool isModified() const override { return true; }
    void save() override;

    void setChooseFolder(ChooseFolder choose) { m_chooseFolder = std::move(choose); }
    QComboBox* configurationCombo() const { return m_combo; }
    QLineEdit* projectPathEdit() const { return m_projectPath; }
    QLineEdit* usbPathEdit() const { return m_usbPath; }
    QPushButton* projectPathButton() const { return m_projectButton; }
    QPushButton* usbPathButton() const { return m_usbButton; }

public slots:
    void on_projectPathButton_clicked();
    void on_usbPathButton_clicked();

private:
    void choose(QLineEdit* edit, const QString& title);

    QComboBox* m_combo;
    QLineEdit* m_projectPath;
    QLineEdit* m_usbPath;
    QPushButton* m_projectButton;
    QPushButton* m_usbButton;
    ChooseFolder m_chooseFolder;
};

} // namespace TracelonModule
