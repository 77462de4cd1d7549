#pragma once

// Where a library lives: the user's own library on this computer, or a shared folder that
// several people use. The library settings page, the first-run wizard and the slab list's
// settings share it; each names the settings group in which the widget remembers the folder
// it last browsed to.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Workshop {

class LibraryPathWidget : public QWidget {
    Q_OBJECT
public:
    // Asks for a folder: (parent, title, start folder) -> the folder, empty when cancelled.
    using FolderChooser = std::function<QString(QWidget*, const QString&, const QString&)>;

    // moduleGroup: the settings group of the owner ("LibraryModule" for the library).
    explicit LibraryPathWidget(QWidget* parent = nullptr, const QString& moduleGroup = QString());

    // Shows a stored location; empty: the own library.
    void setPath(const QString& path);
    // Empty for the own library, else the folder with "/" separators.
    QString path() const;
    // Why the choice cannot be used; empty when it can.
    QString validate();

    // Tests answer the folder dialog themselves.
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    bool isWarningShown() const;

public slots:
    void on_remoteRadio_toggled(bool checked);
    void on_remoteLocationEdit_textEdited();
    void on_browseRemoteLocationButton_clicked();

private:
    QString m_storedPath;
    QString m_moduleGroup;
    QRadioButton* m_localRadio;
    QRadioButton* m_remoteRadio;
    QLineEdit* m_remoteLocationEdit;
    QPushButton* m_browseButton;
    QLabel* m_warningIcon;
    QLabel* m_warningText;
    FolderChooser m_chooseFolder;
};

// The warning picture of the library's notices: ":/images/warning.png" when the program has
// it, else the style's warning icon; at most the given size.
QPixmap libraryWarningPixmap(int size);

} // namespace Workshop
