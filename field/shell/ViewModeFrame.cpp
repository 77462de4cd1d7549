/*
 * Builds the display settings page, fills it from the stored settings and the view's flags, and on
 * OK writes both back. The window pushes the page it leaves and then calls init, which relies on
 * that history entry to find the view whose leaps it lists. While the page is open, check box
 * handlers keep dependent boxes consistent, and edits stay in the widgets and the colour member.
 * OK stores the settings, updates the drawing view, emits dimParamsChanged and leaves; Cancel only
 * leaves. Both go back through the owner given to init.
 */
#include "shell/ViewModeFrame.h"

#include "shell/Tracelon8_3D.h"

#include "drawing/DrawingFrame.h"
#include "kit/ColorPickerDlg.h"
#include "kit/Dialog.h"
#include "kit/LineEdit.h"
#include "kit/Utf16.h"
#include "library/FieldKeys.h"

#include "base/text/Units.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"

#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QPalette>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <algorithm>

namespace FieldShell {

namespace {
namespace view_mode_frame {

using Field::Keys::kDimArrowSize;
using Field::Keys::kDimColor;
using Field::Keys::kDimDecimals;
using Field::Keys::kDimFontSize;
// Alpha, red, green, blue from the top byte down: opaque red, the same colour m_dimColor starts
// with.
constexpr uint32_t kDefaultDimColor = 0xFFFF0000u;
// The unit indices from here on are the inch and foot units, which offer fractions.
constexpr int kLastMetricUnit = 2;

// Reads a whole number that is at least 1. The fallback serves only a missing key: a stored 0, a
// negative number or text that is no number gives 1, not the fallback.
int positiveSetting(const QSettings& settings, const char* key, int fallback)
{
    return std::max(1, settings.value(QLatin1String(key), fallback).toInt());
}

// A field's whole number, at least 1; a text that is no number reads as 0 and so as 1.
int positiveField(const Kit::LineEdit* edit)
{
    // " 12 " gives 12, while "-4" gives 1; "2.5" is no whole number, so toInt yields 0 and the
    // result is 1 as well.
    return std::max(1, edit->text().trimmed().toInt());
}

} // namespace view_mode_frame
} // namespace

namespace vmf = view_mode_frame;

// setupUi has to run first, since it creates the three number fields the loop then configures.
ViewModeFrame::ViewModeFrame(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    for (Kit::LineEdit* edit : { lineThickEdit, dimFontSizeEdit, dimArrowSizeEdit })
        edit->m_inputKind = 1;
}

ViewModeFrame::~ViewModeFrame() = default;

// Creates the widgets and layouts, then the texts, the start values and the slot connections, in
// that order. The object names are more than labels: the connections at the end are made by them.
void ViewModeFrame::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ViewModeFrameClass"));
    resize(732, 734);
    vboxLayout = new QVBoxLayout(this);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(4, 4, 4, 4);
    displayGroup = new QGroupBox(this);
    displayGroup->setObjectName(QStringLiteral("displayGroup"));
    gridLayout = new QGridLayout(displayGroup);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    const auto check = [this](const char* name) {
        auto* box = new QCheckBox(displayGroup);
        box->setObjectName(QLatin1String(name));
        box->setMinimumHeight(40);
        return box;
    };
    const auto label = [this](const char* name) {
        auto* l = new QLabel(displayGroup);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto number = [this](const char* name) {
        auto* e = new Kit::LineEdit(displayGroup);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(48);
        return e;
    };
    // A new spacer for each call, because a layout takes ownership of its item and one item cannot
    // sit in two places.
    const auto fixedSpacer = [] { return new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Minimum); };

    lineThickLabel = label("lineThickLabel");
    gridLayout->addWidget(lineThickLabel, 0, 0);
    lineThickEdit = number("lineThickEdit");
    gridLayout->addWidget(lineThickEdit, 0, 2);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    compensatedCheck = check("compensatedCheck");
    gridLayout->addWidget(compensatedCheck, 2, 0);
    elemPtsCheck = check("elemPtsCheck");
    gridLayout->addWidget(elemPtsCheck, 3, 0);
    openElemCheck = check("openElemCheck");
    gridLayout->addWidget(openElemCheck, 3, 2);
    rawDataCheck = check("rawDataCheck");
    gridLayout->addWidget(rawDataCheck, 4, 0);
    showDimensionsCheck = check("showDimensionsCheck");
    gridLayout->addWidget(showDimensionsCheck, 5, 0);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(fixedSpacer());
    dimColorLabel = label("dimColorLabel");
    horizontalLayout->addWidget(dimColorLabel);
    dimColorButton = new QPushButton(displayGroup);
    dimColorButton->setObjectName(QStringLiteral("dimColorButton"));
    dimColorButton->setMaximumWidth(50);
    dimColorButton->setMinimumHeight(40);
    horizontalLayout->addWidget(dimColorButton);
    horizontalLayout->addItem(fixedSpacer());
    dimFontSizeLabel = label("dimFontSizeLabel");
    horizontalLayout->addWidget(dimFontSizeLabel);
    dimFontSizeEdit = number("dimFontSizeEdit");
    horizontalLayout->addWidget(dimFontSizeEdit);
    horizontalLayout->addItem(fixedSpacer());
    dimArrowSizeLabel = label("dimArrowSizeLabel");
    horizontalLayout->addWidget(dimArrowSizeLabel);
    dimArrowSizeEdit = number("dimArrowSizeEdit");
    horizontalLayout->addWidget(dimArrowSizeEdit);
    horizontalLayout->addItem(fixedSpacer());
    dimDecimalsLabel = label("dimDecimalsLabel");
    horizontalLayout->addWidget(dimDecimalsLabel);
    dimDecimalsCombo = new QComboBox(displayGroup);
    dimDecimalsCombo->setObjectName(QStringLiteral("dimDecimalsCombo"));
    dimDecimalsCombo->setMaximumWidth(100);
    horizontalLayout->addWidget(dimDecimalsCombo);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Spans all three columns, so the row of dimension controls does not widen the check box
    // column. Adding it also gives this so far parentless layout its parent.
    gridLayout->addLayout(horizontalLayout, 6, 0, 1, 3);

    showCtProfilesCheck = check("showCtProfilesCheck");
    gridLayout->addWidget(showCtProfilesCheck, 7, 0);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 8, 0);
    showOriginCheck = check("showOriginCheck");
    gridLayout->addWidget(showOriginCheck, 9, 0);
    showMchOriginCheck = check("showMchOriginCheck");
    gridLayout->addWidget(showMchOriginCheck, 9, 2);
    showZeroPlaneCheck = check("showZeroPlaneCheck");
    gridLayout->addWidget(showZeroPlaneCheck, 10, 0);
    dropLinesCheck = check("dropLinesCheck");
    gridLayout->addWidget(dropLinesCheck, 11, 0);
    identifyFirstContour = check("identifyFirstContour");
    gridLayout->addWidget(identifyFirstContour, 12, 0);
    showLeapCheck = check("showLeapCheck");
    gridLayout->addWidget(showLeapCheck, 13, 0);
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    leapFrogCombo = new QComboBox(displayGroup);
    leapFrogCombo->setObjectName(QStringLiteral("leapFrogCombo"));
    leapFrogCombo->setMinimumWidth(160);
    horizontalLayout_2->addWidget(leapFrogCombo);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_2, 13, 2);
    // The expanding row takes up spare height and so keeps the buttons at the bottom.
    gridLayout->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding), 14, 0);
    // Column 1 holds no widget of its own and serves as a gap; column 2 takes the spare width.
    gridLayout->setColumnMinimumWidth(1, 20);
    gridLayout->setColumnStretch(2, 1);

    hboxLayout = new QHBoxLayout;
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    hboxLayout->addItem(new QSpacerItem(311, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(displayGroup);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(displayGroup);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { okButton, cancelButton }) {
        b->setMinimumWidth(120);
        b->setFixedHeight(48);
        b->setAutoDefault(false);
        hboxLayout->addWidget(b);
    }
    gridLayout->addLayout(hboxLayout, 15, 0, 1, 3);
    vboxLayout->addWidget(displayGroup);

    retranslateUi();
    // Must precede the selection below, as an empty combo has no index 1. For the first three
    // entries the index equals the number of decimals, so 1 means one decimal.
    fillDecimalsCombo();
    dimDecimalsCombo->setCurrentIndex(1);
    setDimColor(m_dimColor);
    // Connects slots named on_<object name>_<signal> to the children made above. It has to follow
    // their creation, and renaming an object without its slot silently drops the connection.
    // Coming last, it also keeps the start values from triggering the handlers.
    QMetaObject::connectSlotsByName(this);
}

void ViewModeFrame::retranslateUi()
{
    // Hides QObject::tr within this method, so that the texts are looked up under the context
    // "ViewModeFrameClass" and not under the C++ class name.
    const auto tr = [](const char* text) { return QCoreApplication::translate("ViewModeFrameClass", text); };
    displayGroup->setTitle(tr("Display"));
    lineThickLabel->setText(tr("Line Thickness"));
    compensatedCheck->setText(tr("Contour"));
    elemPtsCheck->setText(tr("Element Ends"));
    openElemCheck->setText(tr("Open Contour Ends"));
    rawDataCheck->setText(tr("Raw Points"));
    showDimensionsCheck->setText(tr("Dimensions"));
    dimColorLabel->setText(tr("Color"));
    dimFontSizeLabel->setText(tr("Font"));
    dimArrowSizeLabel->setText(tr("Arrow"));
    dimDecimalsLabel->setText(tr("Decimals"));
    showCtProfilesCheck->setText(tr("Profiles"));
    showOriginCheck->setText(tr("Origin"));
    showMchOriginCheck->setText(tr("Machine Origin"));
    showZeroPlaneCheck->setText(tr("Zero Plane"));
    dropLinesCheck->setText(tr("Z-Lines"));
    identifyFirstContour->setText(tr("Identify First Contour"));
    showLeapCheck->setText(tr("Show Leapfrog"));
    okButton->setText(tr("Ok"));
    cancelButton->setText(tr("Cancel"));
}

// Renews the texts at a language change while the page keeps its choices.
void ViewModeFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Refilling clears the combo, so the choice is noted first and put back by index. If the
        // unit has changed meanwhile, index 3 (fractions) may no longer exist among three entries;
        // the choice then becomes one decimal.
        const int index = dimDecimalsCombo->currentIndex();
        fillDecimalsCombo();
        dimDecimalsCombo->setCurrentIndex(index >= 0 && index < dimDecimalsCombo->count() ? index : 1);
    }
    QWidget::changeEvent(event);
}

// Rebuilds the list for the current unit and loses the selection, so each caller selects an entry
// afterwards. The entry's data, not its text, is what gets stored: 0, 1 or 2 decimals, and -1 for
// fractions.
void ViewModeFrame::fillDecimalsCombo()
{
    dimDecimalsCombo->clear();
    for (int decimals = 0; decimals <= 2; ++decimals)
        dimDecimalsCombo->addItem(QString::number(decimals), decimals);
    // Unit index 2 gives three entries, unit index 3 gives four.
    if (Tqn::currentUnitIndex() > vmf::kLastMetricUnit)
        dimDecimalsCombo->addItem(QCoreApplication::translate("ViewModeFrameClass", "Fractions"), -1);
    Kit::setComboItemHeight(dimDecimalsCombo);
}

// Remembers the colour and shows it on the button; nothing is stored here. The style sheet carries
// red, green and blue only, while m_dimColor keeps the alpha that OK later stores.
void ViewModeFrame::setDimColor(const QColor& color)
{
    m_dimColor = color;
    dimColorButton->setStyleSheet(
        QStringLiteral("* { background-color: rgb(%1,%2,%3) }").arg(color.red()).arg(color.green()).arg(color.blue()));
    Kit::setButtonColor(dimColorButton, color);
    QPalette palette = dimColorButton->palette();
    palette.setColor(QPalette::Button, color);
    dimColorButton->setPalette(palette);
}

// Hides the widgets but leaves them working: init still fills them and OK still stores their
// values. Since init never shows them again, they stay hidden on later entries.
void ViewModeFrame::hideDimensionParams()
{
    for (QWidget* w : std::initializer_list<QWidget*> { dimColorLabel, dimColorButton, dimFontSizeLabel,
             dimFontSizeEdit, dimArrowSizeLabel, dimArrowSizeEdit, dimDecimalsLabel, dimDecimalsCombo })
        w->hide();
}

// Searches upwards from the parent and returns the nearest main window, or null when the frame is
// not inside one. Callers have to check for null.
Tracelon8_3D* ViewModeFrame::mainWindow() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* window = qobject_cast<Tracelon8_3D*>(w))
            return window;
    }
    return nullptr;
}

// Call it on each entry, after the window has pushed the page it leaves. The order of the
// assignments matters, because setting a box may run its handler, which changes other boxes.
void ViewModeFrame::init(bool offerIdentifyFirstContour, const ViewModeFlags& flags, Tracelon8_3D* owner)
{
    // leave() prefers this window to the one found through the parents.
    m_owner = owner;
    const QSettings settings;
    const int lineThickness = vmf::positiveSetting(settings, Field::Keys::kLineThickness, 1);
    const int fontSize = vmf::positiveSetting(settings, vmf::kDimFontSize, 5);
    const int arrowSize = vmf::positiveSetting(settings, vmf::kDimArrowSize, 3);
    const int decimals = settings.value(QLatin1String(vmf::kDimDecimals), 1).toInt();
    const uint32_t colour = settings.value(QLatin1String(vmf::kDimColor), vmf::kDefaultDimColor).toUInt();
    lineThickEdit->setText(QString::number(lineThickness));
    dimFontSizeEdit->setText(QString::number(fontSize));
    dimArrowSizeEdit->setText(QString::number(arrowSize));
    fillDecimalsCombo();
    // A stored value the list lacks, such as -1 for fractions under a metric unit, selects index
    // 1, one decimal.
    const int index = dimDecimalsCombo->findData(decimals);
    dimDecimalsCombo->setCurrentIndex(index >= 0 ? index : 1);
    setDimColor(QColor::fromRgba(colour));

    // Hidden and cleared at each entry, so the user cannot turn the zero plane on here and OK
    // passes it as off.
    showZeroPlaneCheck->hide();
    showZeroPlaneCheck->setChecked(false);
    // Set before the contour box, whose handler may check raw points too.
    rawDataCheck->setChecked(flags.rawData || !flags.compensatedContour);
    dropLinesCheck->setChecked(flags.zLines);
    compensatedCheck->setChecked(flags.compensatedContour);
    // The end marks depend on the contour: with compensatedContour false and elemPoints true the
    // box stays unchecked. They are set after the contour box, whose handler clears them when it
    // is unchecked.
    elemPtsCheck->setChecked(flags.compensatedContour && flags.elemPoints);
    openElemCheck->setChecked(flags.compensatedContour && flags.openElems);
    // Set explicitly, because the contour handler runs only when the box really changes state.
    elemPtsCheck->setEnabled(flags.compensatedContour);
    openElemCheck->setEnabled(flags.compensatedContour);
    showOriginCheck->setChecked(flags.origin);
    showMchOriginCheck->setChecked(flags.mchOrigin);
    showDimensionsCheck->setChecked(flags.dimensions);
    showCtProfilesCheck->setChecked(flags.ctProfiles);
    identifyFirstContour->setVisible(offerIdentifyFirstContour);
    identifyFirstContour->setChecked(flags.identifyFirstContour);

    // The leap choice follows the view of the page the window leaves: a leap pick page's own.
    Tracelon8_3D* window = mainWindow();
    if (!window)
        return;
    // The pushed page counts as the one being left; the current page stands in when the history
    // offers none.
    const int leaving = window->lastHistoryPage().value_or(window->currentPage());
    FieldDrawing::DrawingFrame* view = window->drawingViewOf(leaving);
    const TqnSD::MsrDataModel* model = view ? view->model() : nullptr;
    if (!model)
        return;
    // The entries are added in the order of the model's leap definitions, so a combo index is also
    // a definition index. OK relies on this when it stores the choice.
    leapFrogCombo->clear();
    const int32_t count = model->leapDefs().count();
    // With nothing to choose from, the box is disabled but keeps its check mark; OK therefore
    // tests for enabled as well as checked.
    if (count < 1) {
        showLeapCheck->setEnabled(false);
        leapFrogCombo->setEnabled(false);
        return;
    }
    showLeapCheck->setEnabled(true);
    for (int32_t i = 0; i < count; ++i)
        leapFrogCombo->addItem(Kit::fromUtf16(model->leapDefs()[i].objectName()));
    Kit::setComboItemHeight(leapFrogCombo);
    const int32_t shown = view->options().shownLeapDef;
    // An index outside the list means that no leap is shown. With two definitions, 1 selects the
    // second, while -1 and 2 leave the box unchecked.
    const bool showing = shown >= 0 && shown < count;
    showLeapCheck->setChecked(showing);
    // Needed besides the handler, which does not run if the box already had this state.
    leapFrogCombo->setEnabled(showing);
    if (showing)
        leapFrogCombo->setCurrentIndex(shown);
}

// Works with the raw points handler so that contour and raw points are never both off. With only
// the contour on, unchecking it turns raw points on and clears and disables the two end boxes.
// Checking it again enables them but does not restore their marks.
void ViewModeFrame::on_compensatedCheck_stateChanged(int state)
{
    const bool checked = state != Qt::Unchecked;
    if (!checked) {
        rawDataCheck->setChecked(true);
        elemPtsCheck->setChecked(false);
        openElemCheck->setChecked(false);
    }
    elemPtsCheck->setEnabled(checked);
    openElemCheck->setEnabled(checked);
}

// The other half of the pair: unchecking raw points turns the contour on, whose handler then
// enables the end boxes. The two cannot call each other endlessly, since each changes the other
// box only when its own is unchecked.
void ViewModeFrame::on_rawDataCheck_stateChanged(int state)
{
    if (state == Qt::Unchecked)
        compensatedCheck->setChecked(true);
}

void ViewModeFrame::on_showLeapCheck_stateChanged(int state)
{
    leapFrogCombo->setEnabled(state != Qt::Unchecked);
}

// The choice lives in m_dimColor until OK. If the page is cancelled, the next init replaces it
// with the stored colour.
void ViewModeFrame::on_dimColorButton_clicked()
{
    Kit::ColorPickerDlg dialog(m_dimColor, this);
    Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
    // Only an accepted choice counts; nothing is stored before OK.
    if (dialog.exec() == QDialog::Accepted)
        setDimColor(dialog.color());
}

// Settings and view are both updated before dimParamsChanged is emitted, so a directly connected
// receiver finds the new values in place. Leaving the page comes last.
void ViewModeFrame::on_okButton_clicked()
{
    Tracelon8_3D* window = mainWindow();
    if (!window)
        return;
    FieldDrawing::DrawingFrame* view = window->form().drawingFrame;
    QSettings settings;
    settings.setValue(QLatin1String(Field::Keys::kLineThickness), vmf::positiveField(lineThickEdit));
    settings.setValue(QLatin1String(vmf::kDimFontSize), vmf::positiveField(dimFontSizeEdit));
    settings.setValue(QLatin1String(vmf::kDimArrowSize), vmf::positiveField(dimArrowSizeEdit));
    // Stores the entry's data, so fractions go in as -1 and not as their position 3.
    settings.setValue(QLatin1String(vmf::kDimDecimals), dimDecimalsCombo->currentData().toInt());
    // Packed as alpha, red, green, blue, the form init unpacks with fromRgba; opaque red is stored
    // as 0xFFFF0000.
    settings.setValue(QLatin1String(vmf::kDimColor), uint(m_dimColor.rgba()));
    // This page has no box for the selection, but setDisplayFlags takes it along with the rest, so
    // its setting is read and passed on; a missing key counts as on.
    const bool selection = settings.value(QLatin1String(Field::Keys::kDisplaySelection), true).toBool();
    // Thirteen plain bools matched by position alone: two swapped arguments would still compile.
    // The contour comes first here, whereas ViewModeFlags starts with the raw points.
    view->setDisplayFlags(compensatedCheck->isChecked(), elemPtsCheck->isChecked(), openElemCheck->isChecked(),
        rawDataCheck->isChecked(), dropLinesCheck->isChecked(), showDimensionsCheck->isChecked(),
        showOriginCheck->isChecked(), showMchOriginCheck->isChecked(), showZeroPlaneCheck->isChecked(),
        showCtProfilesCheck->isChecked(), selection, false, identifyFirstContour->isChecked());
    // -1 stands for no leap. Otherwise the combo index is used directly as the definition index.
    const int32_t shown = showLeapCheck->isEnabled() && showLeapCheck->isChecked() ? leapFrogCombo->currentIndex() : -1;
    // The option is written directly into the view's display, so the repaint is requested by hand,
    // and only if the value has changed.
    if (view->options().shownLeapDef != shown) {
        view->display().options.shownLeapDef = shown;
        view->update();
    }
    emit dimParamsChanged();
    leave();
}

void ViewModeFrame::on_cancelButton_clicked()
{
    leave();
}

// Shared way out of OK and Cancel. The edit buttons are updated after the page change, so that
// this happens with the earlier page back in place. Without an owner or an enclosing main window
// nothing happens.
void ViewModeFrame::leave()
{
    Tracelon8_3D* owner = m_owner ? m_owner : mainWindow();
    if (!owner)
        return;
    (void)owner->returnToPreviousPage();
    owner->updateEditButtons();
}

} // namespace FieldShell
