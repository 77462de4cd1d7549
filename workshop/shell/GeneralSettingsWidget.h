#pragma once

// The "General" settings page: program language (and the field application's, when the device
// host offers it), length unit, dimension style, date format and currency, and the administrator
// password. It writes the settings only; the program picks the values up at its next start.
// Only what was changed on the page is written: another window of the program may have set the
// rest meanwhile, and a page opened before that must not put its older values back.

#include "workshop/core/settings/AbstractSettingsPage.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <functional>

class CurrencyComboBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Workshop {

// (default) -1, 0 to 6 decimals, and "Fractional" -2 when offered; selects the item of the
// value, else "(default)".
void fillDecimalsComboBox(QComboBox* combo, bool fractional, int value);
// "background: #rrggbb".
void setColorButtonColor(QToolButton* button, const QColor& colour);

class GeneralSettingsWidget : public AbstractSettingsPage {
    Q_OBJECT
public:
    explicit GeneralSettingsWidget(QWidget* parent = nullptr);

    // The field application's languages, its current one and how to apply a new one; shows the
    // row. Called before load, only when the device host reports languages.
    void setTracelonLanguages(
        const QStringList& languages, const QString& current, std::function<void(const QString&)> apply);
    // Where the "*.qm" files are looked for; the program's "language" folder by default.
    void setTranslationFolder(const QString& folder) { m_translationFolder = folder; }

    // Setting, for the first-run wizard: save writes every value, changed or not.
    void setWritesEveryValue(bool every) { m_writesEveryValue = every; }

    void load() override;
    bool isModified() const override;
    void save() override;

    QColor color() const { return m_color; }
    // Takes a colour as the colour dialog would.
    void setColor(const QColor& colour);

signals:
    void modifiedChanged(bool modified);

public slots:
    void on_colorButton_clicked();
    void on_unitsInchRadio_toggled(bool inch);
    void onModified();

private:
    QComboBox* m_corvaneLanguage = nullptr;
    QLabel* m_tracelonLabel = nullptr;
    QComboBox* m_tracelonLanguage = nullptr;
    QRadioButton* m_unitsMm = nullptr;
    QRadioButton* m_unitsInch = nullptr;
    QToolButton* m_colorButton = nullptr;
    QComboBox* m_fontSize = nullptr;
    QComboBox* m_lengthDecimals = nullptr;
    QComboBox* m_angleDecimals = nullptr;
    QRadioButton* m_dateEuro = nullptr;
    QRadioButton* m_dateUsa = nullptr;
    CurrencyComboBox* m_currency = nullptr;
    QPushButton* m_passwordButton = nullptr;

    // The page's values: as load found them in the settings, and as the controls show them.
    struct Loaded {
        QString language;
        bool unitMm = true;
        bool euDate = true;
        QColor color;
        int fontSize = 0;
        int lengthDecimals = 0;
        int angleDecimals = 0;
        int currency = 0;
        bool operator==(const Loaded&) const = default;
    };

    Loaded shown() const;
    int chosenFontSize() const;

    QColor m_color;
    // The stored size, kept for a size the page does not offer (it shows no selection).
    int m_storedFontSize = 0;
    Loaded m_stored;
    // A new administrator password asked for on the page, stored only when the page is saved.
    QString m_newPasswordHash;
    QString m_tracelonCurrent;
    std::function<void(const QString&)> m_applyTracelon;
    QString m_translationFolder;
    bool m_loaded = false;
    bool m_writesEveryValue = false;
};

} // namespace Workshop
