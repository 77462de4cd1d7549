#pragma once
// The information page of the settings screen: the device's information configurations, each
// naming a project template, a measurement template, a report template and a logo kept in the
// settings folders. Configurations are added, removed and changed in memory and written on
// saving, which also makes the chosen one the device's current configuration once every file it
// names exists. Templates made or edited here are written at once.

#include "settings/AbstractSettingsWidget.h"
#include "settings/NewInfoConfigDlg.h"

#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtGui/QPixmap>

class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Kit {
class UserFieldsDlg;
}

namespace Field {

class InfoSettingsWidget : public AbstractSettingsWidget {
    Q_OBJECT
public:
    // The item data of the template and logo combos (an item without data reads 0).
    enum ItemData : int { kStoredItem = 0, kBrowseItem = 1, kNewItem = 2 };

    explicit InfoSettingsWidget(QWidget* parent = nullptr);
    ~InfoSettingsWidget() override;

    void load() override;
    bool save() override;
    bool isModified() override;

    // The device's own configuration, shown while none is chosen; never written.
    static QString defaultProjectTemplateName();
    static QString defaultMeasurementTemplateName();
    static QString defaultPdfTemplateName();
    static QPixmap defaultLogo();

    const InfoConfigList& configs() const { return m_configs; }
    Tqn::InfoConfig* currentConfig() const { return m_current; }
    int indexOfConfig(const QString& name) const;
    // The logo shown, null when none is.
    const QPixmap& shownLogo() const { return m_logo; }

    // The form ("InfoSettingsWidgetClass").
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* configInfoGroup = nullptr;
    QVBoxLayout* groupLayout = nullptr;
    QLabel* configInfoLabel = nullptr;
    QComboBox* configCombo = nullptr;
    QPushButton* configAddButton = nullptr;
    QPushButton* configRemoveButton = nullptr;
    QFrame* line = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* prjTmplLabel = nullptr;
    QComboBox* prjTmplCombo = nullptr;
    QPushButton* prjTmplEditButton = nullptr;
    QLabel* msrTmplLabel = nullptr;
    QComboBox* msrTmplCombo = nullptr;
    QPushButton* msrTmplEditButton = nullptr;
    QLabel* pdfTmplLabel = nullptr;
    QComboBox* pdfTmplCombo = nullptr;
    QLabel* logoLabel = nullptr;
    QComboBox* logoCombo = nullptr;
    QLabel* logoImgLabel = nullptr;
    QPushButton* infoImportButton = nullptr;
    QPushButton* infoExportButton = nullptr;

public slots:
    void on_configAddButton_clicked();
    void on_configRemoveButton_clicked();
    void on_prjTmplEditButton_clicked();
    void on_msrTmplEditButton_clicked();
    void on_configCombo_currentIndexChanged(const QString& text);
    void on_prjTmplCombo_activated(const QString& text);
    void on_msrTmplCombo_activated(const QString& text);
    void on_pdfTmplCombo_activated(const QString& text);
    void on_logoCombo_activated(const QString& text);
    void on_infoImportButton_clicked();
    void on_infoExportButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

    // The modal steps, each its own call so that a scripted run can answer them.
    // True when the dialog was accepted (it has then appended the configuration).
    virtual bool runNewConfigDialog(NewInfoConfigDlg& dialog);
    // The name prompt of a new template; false when it was cancelled.
    virtual bool promptTemplateName(QString& entry);
    // The template editor; true when the template was saved.
    virtual bool runTemplateEditor(Kit::UserFieldsDlg& editor);
    // The file chosen for an import in the file browser, empty when none was. The browser opens
    // in start when that is a folder, else where it opened last.
    virtual QString browseForImport(const QString& title, const QList<QPair<QString, QString>>& filters,
        const QString& folder, const QString& start = QString());

    // The USB disk's folder, after waiting for the disk when none is in; false when there is
    // none (the wait was given up).
    virtual bool usbDiskFolder(QString& folder);
    // The USB disk's folder when one is in, without waiting; empty otherwise.
    virtual QString mountedUsbDiskFolder();

public:
    // A configuration file with its parts embedded brought onto the device: the parts into their
    // folders, the configuration (naming them) into "config", then into the list as the current
    // one. False when it was refused or given up; the reason has been shown.
    bool importConfigFile(const QString& path);
    // The current configuration with its parts embedded written to the folder as its name plus
    // ".iconf"; false when it was not (the reason has been shown, unless the user said No).
    bool exportCurrentConfig(const QString& folder);

    // The imports of the Browse items: a chosen file brought into its store folder. Each answers
    // the name the page then refers to (a template with ".tqad", a report template without its
    // extension, a logo with its extension), empty when nothing was imported; the reason has
    // been shown. A file chosen in the store folder itself is taken as it is.
    QString importTemplate(bool project);
    QString importPdfTemplate();
    QString importLogo();
    QString importTemplateFile(const QString& path, bool project);
    QString importPdfTemplateFile(const QString& path);
    QString importLogoFile(const QString& path);
    // True when nothing is in the way of writing file: it does not exist, or the user agreed to
    // replace it and it may be written. The old file stays until the new one replaces it whole.
    bool confirmReplace(const QFileInfo& file);
    // confirmReplace, then the source's bytes written over the destination.
    bool copyFileConfirmed(const QString& source, const QString& destination);

private:
    void setupUi();
    void retranslateUi();
    void loadConfigs();
    void fillCombos();
    void showCurrentConfig();
    void selectComboText(QComboBox* combo, const QString& name, bool clearSoleIcon);
    void showLogo(const QPixmap& image);
    void updateEnabledState();
    QString askNewTemplateName(const QString& folder, const QString& suffix);
    void editTemplate(bool project);
    void newTemplate(bool project);
    void templateActivated(bool project);
    int itemData(const QComboBox* combo) const;

    InfoConfigList m_configs;
    Tqn::InfoConfig* m_current = nullptr;
    bool m_updating = false;
    bool m_structureModified = false;
    QPixmap m_logo;
};

} // namespace Field
