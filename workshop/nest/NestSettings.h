#pragma once
// The Nest module's settings: the group "Nesting" (and a subgroup per dialog), the piece fill
// opacity that every paint of a nesting reads, and the module's "General" settings page.

#include <QtCore/QSettings>
#include <QtCore/QString>

#include "workshop/core/settings/AbstractSettingsPage.h"

class QLabel;
class QSlider;

namespace NestingModule {

// Built on the stack for each read or write; a non-empty name opens that subgroup as well.
class Settings : public QSettings {
public:
    explicit Settings(const QString& subgroup = {});
};

// The stored fill opacity of pieces, 0.3 when none is stored, held to 0 to 1 (what is not a
// number reads as 0).
double itemFillOpacitySetting();
// Stored as given; the opacity paints use follows at once.
void setItemFillOpacitySetting(double opacity);

// The fill opacity every paint of a nesting uses: the setting as last read, on first use and
// again on each reloadNestSettings (the module calls it whenever the settings change), so
// that painting never opens the settings.
double itemFillOpacity();
void reloadNestSettings();

class NestingSettingsWidget : public Workshop::AbstractSettingsPage {
    Q_OBJECT
public:
    explicit NestingSettingsWidget(QWidget* parent = nullptr);

    void load() override;
    bool isModified() const override;
    void save() override;

    QSlider* itemFillOpacitySlider() const { return m_slider; }
    QLabel* itemFillOpacityValueLabel() const { return m_valueLabel; }

signals:
    // Spelled as the frame connects to it.
    void setttingsChanged();

public slots:
    void on_itemFillOpacitySlider_valueChanged(int value);

private:
    QSlider* m_slider;
    QLabel* m_valueLabel;
};

} // namespace NestingModule
