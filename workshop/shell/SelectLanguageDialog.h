#pragma once

// The first start's language question: one large button per translation that loads, each in
// its own language, beside a reduced splash image. Shown only when there is a choice.

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QDir;
class QLabel;

namespace Workshop {

class SelectLanguageDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectLanguageDialog(const QDir& translationFolder);

    // Empty for English and until a button is pressed.
    QString selectedLanguage() const { return m_selected; }
    int buttonCount() const { return m_buttonCount; }
    QLabel* imageLabel() const { return m_image; }

public slots:
    void onButtonClicked(const QString& language);

private:
    QString m_selected;
    int m_buttonCount = 0;
    QLabel* m_image = nullptr;
};

// The start-up hook: builds the dialog over the program's "language" folder and asks only when
// there are at least two buttons; the chosen name, empty for English.
QString chooseStartLanguage(QWidget* parent);

} // namespace Workshop
