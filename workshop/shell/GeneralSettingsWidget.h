#pragma once

// The "General" settings page: program language (and the field application's, when the device
// host offers it), length unit, dimension style, date format and currency. It writes the
// settings only; the program picks the values up at its next start.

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

    QColor m_color;
    QString m_tracelonCurrent;
    std::function<void(const QString&)> m_applyTracelon;
    QString m_translationFolder;
    bool m_loaded = false;
};

} // namespace Workshop
