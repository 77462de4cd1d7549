#pragma once

// A path field with a "..." button that picks one existing file of given types from anywhere on
// disk, with a check of the picked file that may refuse it.

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QSettings;

namespace Workshop {

class BrowseExternalFileWidget : public QWidget {
    Q_OBJECT
public:
    using FileType = QPair<QString, QString>; // suffix with its '.', description

    explicit BrowseExternalFileWidget(QWidget* parent = nullptr);

    void setFileTypes(const QList<FileType>& types) { m_types = types; }
    // Empty text: the file is accepted; else why it is refused.
    void setValidator(std::function<QString(const QString& path)> validator) { m_validator = std::move(validator); }
    void setDialogTitle(const QString& title) { m_title = title; }
    // The remembered path from "LastBrowsedFolder" of the object's current group.
    void loadSettings(const QSettings& settings);

    QString lastPath() const { return m_lastPath; }
    bool isFileValid() const { return m_valid; }
    QString path() const;
    QLineEdit* pathEdit() const { return m_edit; }
    // The file dialog's filter for the types.
    QString filter() const;
    // Where the file dialog starts: the current path, else the remembered one, else home.
    QString startLocation() const;
    // Offers a picked file: checked by the validator, shown when accepted; the refusal otherwise.
    QString offerFile(const QString& path);

signals:
    void fileChanged(const QString& path);

public slots:
    void onPathEditTextChanged();
    void onBrowseButtonClicked();

private:
    QLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    QList<FileType> m_types;
    QString m_title;
    bool m_valid = false;
    std::function<QString(const QString&)> m_validator;
    QString m_lastPath;
};

} // namespace Workshop
