#pragma once
// The field program's touch style: Fusion with palettes given by widget class (a dark button
// column and menus, light panels, an orange selection), flat buttons in the bars, bevelled
// buttons in the touch dialogs and pages, wide scroll bars and enlarged dialog buttons.

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QProxyStyle>

#include <initializer_list>

class QPainter;
class QStyleOption;
class QWidget;

namespace Kit {

// The program-wide colours of the style; other screens use them too.
namespace StyleColors {
inline constexpr QRgb kButtonGrey = qRgb(120, 120, 120);
inline constexpr QRgb kLightGrey = qRgb(230, 230, 230);
inline constexpr QRgb kDarkGrey = qRgb(90, 90, 90);
inline constexpr QRgb kAccent = qRgb(246, 138, 57);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kDisabledText = qRgb(180, 180, 180);
inline constexpr QRgb kFrameGrey = qRgb(120, 120, 120);
inline constexpr QRgb kBlack = qRgb(0, 0, 0);
// The panels beside the drawing: the prompts, the totals and the window's own bars.
inline constexpr QRgb kPanelGrey = qRgb(229, 230, 230);
} // namespace StyleColors

// The panel grey as the window colour of every colour group of the palette.
void setPanelBackground(QPalette& palette);

// True when the object is of the class of that name or derives from it, the name compared
// without namespaces, so that classes of the libraries above the kit are recognised too.
bool isOfClass(const QObject* object, const char* className);
// The widget or one of its ancestors is of one of the classes (as isOfClass tells).
bool isOrInside(const QWidget* widget, std::initializer_list<const char*> classNames);
// The widget lies in a touch dialog (or on a page of the main window) before any keyboard
// dialog among its ancestors.
bool isInTouchDialog(const QWidget* widget);
bool isInSetDateTimeDlg(const QWidget* widget);

class TracelonStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kScrollBarExtent = 30;
    static constexpr int kDialogButtonGrowth = 16;

    TracelonStyle();
    ~TracelonStyle() override;

    void polish(QPalette& palette) override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(
        PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
        const QWidget* widget = nullptr) const override;

    QPalette m_topBarPalette;
    QPalette m_darkPalette;
    QPalette m_lightPalette;
    QPalette m_barPalette;
    QPalette m_fillerPalette;
    QPalette m_inputPalette;

protected:
    // The flat button of the bars and the bevelled button of the touch dialogs.
    void drawBarButton(const QStyleOption* option, QPainter* painter) const;
    void drawDialogButton(const QStyleOption* option, QPainter* painter) const;

private:
    void drawCheckBoxIndicator(const QStyleOption* option, QPainter* painter) const;
    void drawRadioIndicator(const QStyleOption* option, QPainter* painter) const;
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawGroupBox(const QStyleOptionComplex* option, QPainter* painter) const;
    QRect comboBoxSubControlRect(const QStyleOptionComplex* option, SubControl subControl) const;
};

} // namespace Kit
