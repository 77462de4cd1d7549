#pragma once
// The page of the publish settings dialog that keeps the machine configurations of the
// CAM-DXF export: imported into the "Cam" folder of the user data location, listed, shown
// read-only and removed. The hosting dialog stores which one is chosen.

#include <functional>

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace ExplorerModule {

class SketchCamDxfSettingsWidget : public QWidget {
    Q_OBJECT
public:
    // Everything the page asks the user, replaceable for scripted use.
    struct Prompts {
        // A critical message with an OK button.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> error;
        // A question: Yes and No, or (warning) OK and Cancel; true for Yes or OK.
        std::function<bool(QWidget* parent, const QString& title, const QString& text, bool warning)> confirm;
        // One existing file, or empty when the user cancelled.
        std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>
            chooseFile;
        static Prompts standard();
    };

    explicit SketchCamDxfSettingsWidget(QWidget* parent = nullptr);
    SketchCamDxfSettingsWidget(Prompts prompts, QWidget* parent = nullptr);

    void reloadConfigurations();
    QString currentConfigurationName() const;

    // A configuration name that may become a file in the "Cam" folder: no separators, no
    // control or reserved characters, not "." or "..", not empty.
    static bool isSafeConfigurationName(const QString& name);

public slots:
    void on_importButton_clicked();
    void on_removeButton_clicked();
    void on_configurationComboBox_currentIndexChanged(int index);

private:
    void clearShown();
    void showError(const QString& text);

    Prompts m_prompts;
    QComboBox* m_combo = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_remove = nullptr;
    QWidget* m_advanced = nullptr;
    QTableWidget* m_properties = nullptr;
    QTableWidget* m_profiles = nullptr;
};

} // namespace ExplorerModule
