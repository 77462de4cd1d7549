#include "kit/TracelonStyle.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/RootFrames.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTextEdit>

#include <functional>
#include <memory>
#include <string>

namespace {
namespace tracelon_style_test {

using Kit::TracelonStyle;
namespace Colors = Kit::StyleColors;

// A style whose palettes are derived from the application palette, as installing it does.
std::unique_ptr<TracelonStyle> polishedStyle()
{
    auto style = std::make_unique<TracelonStyle>();
    QPalette palette = QApplication::palette();
    style->polish(palette);
    return style;
}

// A class of the command set the kit cannot link: recognised by its name alone.
class PromptPanel : public QWidget {
    Q_OBJECT
};

struct PaletteRow {
    const char* name;
    std::function<QWidget*()> make;
    QPalette::ColorRole role;
    QRgb expected;
};

class StylePalettes : public testing::TestWithParam<PaletteRow> { };

TEST_P(StylePalettes, GoByClass)
{
    const std::unique_ptr<TracelonStyle> style = polishedStyle();
    std::unique_ptr<QWidget> widget(GetParam().make());
    style->polish(widget.get());
    EXPECT_EQ(widget->palette().color(QPalette::Active, GetParam().role).rgb(), GetParam().expected);
    EXPECT_EQ(widget->palette().color(QPalette::Disabled, GetParam().role).rgb(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Classes, StylePalettes,
    testing::Values(
        PaletteRow { "MessageBoxDark", [] { return new Kit::MsgBox; }, QPalette::Window, Colors::kDarkGrey },
        PaletteRow { "PageStackDark", [] { return new Kit::MainRootFrame; }, QPalette::Button, Colors::kDarkGrey },
        PaletteRow { "GroupBoxLight", [] { return new QGroupBox; }, QPalette::Window, Colors::kLightGrey },
        PaletteRow {
            "ButtonColumnBar", [] { return new Kit::ButtonRootFrame; }, QPalette::Button, Colors::kButtonGrey },
        PaletteRow { "PopupMenuBar", [] { return new Kit::PopupMenu; }, QPalette::Window, Colors::kDarkGrey },
        PaletteRow { "FillerGrey", [] { return new Kit::ButtonFiller; }, QPalette::Window, Colors::kButtonGrey },
        PaletteRow { "TopBarWindow", [] { return new Kit::TopRootFrame; }, QPalette::Window, Colors::kDarkGrey },
        PaletteRow { "LineEditAccent", [] { return new QLineEdit; }, QPalette::Highlight, Colors::kAccent },
        PaletteRow { "TextEditAccent", [] { return new QTextEdit; }, QPalette::Highlight, Colors::kAccent },
        PaletteRow { "ComboBoxAccent", [] { return new QComboBox; }, QPalette::Highlight, Colors::kAccent },
        PaletteRow { "ItemViewAccent", [] { return new QListWidget; }, QPalette::Highlight, Colors::kAccent },
        PaletteRow { "PromptPanelByName", [] { return new PromptPanel; }, QPalette::Window, Colors::kLightGrey }),
    [](const testing::TestParamInfo<PaletteRow>& row) { return std::string(row.param.name); });

TEST(StylePalettes, TheBarTextIsWhiteAndGreyWhenDisabledAndTheTopBarIsLightOnlyWhenActive)
{
    const std::unique_ptr<TracelonStyle> style = polishedStyle();
    EXPECT_EQ(style->m_barPalette.color(QPalette::Active, QPalette::ButtonText).rgb(), Colors::kWhite);
    EXPECT_EQ(style->m_barPalette.color(QPalette::Disabled, QPalette::ButtonText).rgb(), Colors::kDisabledText);
    EXPECT_EQ(style->m_topBarPalette.color(QPalette::Active, QPalette::Button).rgb(), Colors::kLightGrey);
    EXPECT_EQ(style->m_topBarPalette.color(QPalette::Active, QPalette::ButtonText).rgb(), Colors::kBlack);
    EXPECT_EQ(style->m_topBarPalette.color(QPalette::Inactive, QPalette::Button).rgb(), Colors::kButtonGrey);
    EXPECT_EQ(style->m_inputPalette.color(QPalette::Active, QPalette::HighlightedText).rgb(), Colors::kBlack);
}

TEST(StyleMetrics, ScrollBarsAreWideAndButtonsOfTouchDialogsGrow)
{
    const std::unique_ptr<TracelonStyle> style = polishedStyle();
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent), 30);
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarSliderMin), 30);
    Kit::MainRootFrame pages;
    auto* onPage = new QPushButton(&pages);
    QPushButton alone;
    QStyleOptionButton option;
    const QSize contents(40, 20);
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_PushButton, &option, contents, onPage), QSize(56, 36));
    EXPECT_NE(style->sizeFromContents(QStyle::CT_PushButton, &option, contents, &alone), QSize(56, 36));
}

TEST(StylePredicates, TouchDialogsEndAtAKeyboard)
{
    Kit::MsgBox box;
    auto* inBox = new QLabel(&box);
    EXPECT_TRUE(Kit::isInTouchDialog(inBox));
    QWidget plain;
    EXPECT_FALSE(Kit::isInTouchDialog(new QLabel(&plain)));
    EXPECT_TRUE(Kit::isOfClass(&box, "MsgBox"));
    EXPECT_TRUE(Kit::isOfClass(&box, "QDialog"));
    EXPECT_FALSE(Kit::isOfClass(&box, "Box"));
}

// The colour in the middle of a button drawn by the style inside its container.
QRgb middleOf(QWidget& container, bool checked, TracelonStyle& style)
{
    auto* button = new QPushButton(&container);
    button->setStyle(&style);
    button->setCheckable(true);
    button->setChecked(checked);
    button->resize(60, 48);
    style.polish(&container);
    button->setPalette(container.palette());
    const QImage image = button->grab().toImage();
    return image.pixel(image.width() / 2, 4);
}

struct PixelRow {
    const char* name;
    std::function<QWidget*()> container;
    bool checked;
    QRgb expected;
};

class StyleButtons : public testing::TestWithParam<PixelRow> { };

TEST_P(StyleButtons, FillTheirWholeFaceByContainerAndState)
{
    const std::unique_ptr<TracelonStyle> style = polishedStyle();
    std::unique_ptr<QWidget> container(GetParam().container());
    EXPECT_EQ(QColor(middleOf(*container, GetParam().checked, *style)).rgb(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bars, StyleButtons,
    testing::Values(
        PixelRow { "CheckedBarButtonIsOrange", [] { return new Kit::ButtonRootFrame; }, true, Colors::kAccent },
        PixelRow { "UncheckedBarButtonIsGrey", [] { return new Kit::ButtonRootFrame; }, false, Colors::kButtonGrey },
        PixelRow { "TopBarButtonIsLight", [] { return new Kit::TopRootFrame; }, false, Colors::kLightGrey },
        PixelRow { "CheckedTopBarButtonIsOrange", [] { return new Kit::TopRootFrame; }, true, Colors::kAccent },
        PixelRow {
            "PageButtonIsBevelledOnTheDarkPage", [] { return new Kit::MainRootFrame; }, false, Colors::kDarkGrey }),
    [](const testing::TestParamInfo<PixelRow>& row) { return std::string(row.param.name); });

TEST(StyleComboBox, TheArrowStandsAtTheLeftEndRightToLeftAndTheFieldBesideIt)
{
    const std::unique_ptr<TracelonStyle> style = polishedStyle();
    QStyleOptionComboBox option;
    option.rect = QRect(0, 0, 200, 30);
    option.direction = Qt::LeftToRight;
    const QRect arrow = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow);
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField);
    EXPECT_EQ(arrow.left(), 199 - 30);
    EXPECT_EQ(field, QRect(QPoint(0, 0), QPoint(199 - 30, 29)));
    option.direction = Qt::RightToLeft;
    const QRect mirrored = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField);
    EXPECT_EQ(mirrored.left(), 30);
    EXPECT_EQ(mirrored.right(), 199);
    option.state |= QStyle::State_Sunken;
    option.direction = Qt::LeftToRight;
    EXPECT_EQ(
        style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField).topLeft(), QPoint(1, 1));
}

// The colour at a point of an indicator drawn on white.
QRgb indicatorPixel(TracelonStyle& style, QStyle::PrimitiveElement element, QStyle::State state, QPoint at)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 20, 20);
    option.state = state | QStyle::State_Enabled;
    option.palette = QApplication::palette();
    style.drawPrimitive(element, &option, &painter);
    painter.end();
    return image.pixel(at);
}

TEST(StyleIndicators, ChecksAndPartialChecksShowTheSameOrangeCrossAndRadioDotsAreOrange)
{
    const std::unique_ptr<TracelonStyle> style = polishedStyle();
    const QPoint centre(10, 10);
    const QRgb checked = indicatorPixel(*style, QStyle::PE_IndicatorCheckBox, QStyle::State_On, centre);
    EXPECT_EQ(checked, Colors::kAccent | 0xff000000u);
    EXPECT_EQ(indicatorPixel(*style, QStyle::PE_IndicatorCheckBox, QStyle::State_NoChange, centre), checked);
    EXPECT_EQ(indicatorPixel(*style, QStyle::PE_IndicatorCheckBox, QStyle::State_Off, centre), qRgb(255, 255, 255));
    EXPECT_EQ(indicatorPixel(*style, QStyle::PE_IndicatorRadioButton, QStyle::State_On, centre),
        Colors::kAccent | 0xff000000u);
    EXPECT_EQ(indicatorPixel(*style, QStyle::PE_IndicatorRadioButton, QStyle::State_Off, centre), qRgb(255, 255, 255));
}

TEST(StyleGroupBox, ATitledBoxInATouchDialogHasAStripOfTheFontHeightAndFour)
{
    const std::unique_ptr<TracelonStyle> style = polishedStyle();
    Kit::MainRootFrame page;
    auto* box = new QGroupBox(QStringLiteral("Title"), &page);
    box->setStyle(style.get());
    box->resize(120, 80);
    const QImage image = box->grab().toImage();
    const int f = box->fontMetrics().height();
    // The grey rim, then the strip from the rim to rim + F + 3, then the light inside.
    EXPECT_EQ(QColor(image.pixel(60, 0)).rgb(), Colors::kFrameGrey);
    EXPECT_EQ(QColor(image.pixel(110, 2 + f + 3)).rgb(), Colors::kFrameGrey);
    EXPECT_EQ(QColor(image.pixel(110, 2 + f + 4)).rgb(), Colors::kLightGrey);
}

} // namespace tracelon_style_test
} // namespace

#include "TracelonStyleTest.moc"
