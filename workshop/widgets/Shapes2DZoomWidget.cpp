/*
 * Keeps a row of buttons and a logarithmic slider in step with one attached 2D view. Plain clicks
 * go straight to the view's slots through connections that setView makes and drops, while grid
 * sizes and slider moves pass through handlers here. The view answers with zoomChanged, which
 * resets the slider's range and position; the sliderDriving flag and a signal blocker keep the two
 * from echoing each other. Settings are applied to view and buttons side by side, because checking
 * a button in code emits no clicked signal.
 */
#include "workshop/widgets/Shapes2DZoomWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtGui/QIcon>

#include <cmath>
#include <initializer_list>
#include <map>

#include "base/text/ValueFormatter.h"
#include "workshop/widgets/Resources.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/Shapes2DZoomWidgetForm.h"

namespace Tqn {

namespace {

// In millimetres. The closest two menu sizes are 1 apart, so at most one entry can match a stored
// size.
constexpr double kGridSizeMatch = 0.001;

// Slider units are hundredths of a decade: scale 1 gives 0, 10 gives 100 and 1000 gives 300. The
// scale must be finite and above zero, since the logarithm of zero is minus infinity and has no
// int value.
int sliderPosition(double scale)
{
    return static_cast<int>(100.0 * std::log10(scale) + 0.5);
}

template <class Button> Button* makeButton(QWidget* parent, const char* name, const char* icon)
{
    auto* b = new Button(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    b->setIconSize(QSize(24, 24));
    return b;
}

void setTexts(QWidget* w, const char* tip, const char* whatsThis)
{
    w->setToolTip(QCoreApplication::translate("Shapes2DZoomWidget", tip));
    w->setWhatsThis(QCoreApplication::translate("Shapes2DZoomWidget", whatsThis));
}

} // namespace

Shapes2DZoomWidget::Shapes2DZoomWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Form>())
{
    initWorkshopWidgetResources();
    Form& f = *m_form;
    setObjectName(QStringLiteral("Shapes2DZoomWidget"));
    resize(326, 30);
    setWindowTitle(QString());
    f.layout = new QHBoxLayout(this);
    f.layout->setObjectName(QStringLiteral("horizontalLayout"));
    f.layout->setContentsMargins(0, 0, 0, 0);
    f.showRulersButton = makeButton<QToolButton>(this, "showRulersButton", ":/images/rulers.png");
    f.showRulersButton->setCheckable(true);
    f.showRulersButton->setChecked(true);
    f.showGridButton = makeButton<QToolButton>(this, "showGridButton", ":/images/grid.png");
    f.showGridButton->setCheckable(true);
    f.showGridButton->setPopupMode(QToolButton::MenuButtonPopup);
    f.showGridButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    f.zoomOutButton = makeButton<QPushButton>(this, "zoomOutButton", ":/images/zoom_out.png");
    f.zoomSlider = new QSlider(Qt::Horizontal, this);
    f.zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
    f.zoomSlider->setMinimumSize(150, 0);
    f.zoomSlider->setMaximumSize(150, 16777215);
    f.zoomSlider->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    f.zoomInButton = makeButton<QPushButton>(this, "zoomInButton", ":/images/zoom_in.png");
    f.zoomToFitButton = makeButton<QPushButton>(this, "zoomToFitButton", ":/images/zoom_to_fit.png");
    for (QPushButton* b : { f.zoomOutButton, f.zoomInButton, f.zoomToFitButton }) {
        b->setFlat(true);
        b->setMaximumSize(24, 24);
        // Without focus a click leaves the keyboard where it was, and without auto-default the
        // Enter key in a surrounding dialog does not press one of these buttons.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    // Marked here for the translation, translated where setTexts shows them.
    setTexts(f.showRulersButton, QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Show/hide rulers"),
        QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Show rulers on the left and top side of the drawing."));
    setTexts(f.showGridButton, QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Snap to grid"),
        QT_TRANSLATE_NOOP("Shapes2DZoomWidget",
            "Displays a grid behind the drawing. Points in the drawing will snap to the grid when you drag "
            "them.\nClick the arrow to select the grid size."));
    setTexts(f.zoomOutButton, QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Zoom out"),
        QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Zoom out"));
    setTexts(f.zoomSlider, QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Zoom"),
        QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Adjust the zoom level by dragging the slider."));
    setTexts(f.zoomInButton, QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Zoom in"),
        QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Zoom in"));
    setTexts(f.zoomToFitButton, QT_TRANSLATE_NOOP("Shapes2DZoomWidget", "Fit to screen"),
        QT_TRANSLATE_NOOP(
            "Shapes2DZoomWidget", "Adjusts the zoom level such that the drawing fits the available space."));
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*> {
             f.showRulersButton, f.showGridButton, f.zoomOutButton, f.zoomSlider, f.zoomInButton, f.zoomToFitButton }) {
        f.layout->addWidget(w);
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    f.gridSizeGroup = new QActionGroup(this);
    f.gridSizeGroup->setExclusive(true);
    f.gridSizeMenu = std::make_unique<QMenu>();
    f.showGridButton->setMenu(f.gridSizeMenu.get());
    f.zoomSlider->installEventFilter(new IgnoreScrollWheel(this));
    connect(f.zoomSlider, &QSlider::valueChanged, this, &Shapes2DZoomWidget::on_zoomSlider_valueChanged);
    connect(f.showGridButton, &QToolButton::triggered, this, &Shapes2DZoomWidget::onGridSizeSelected);
    buildGridSizes();
}

// m_form, and the menu in it, is destroyed before the QWidget base deletes the child buttons, so
// the grid button lets go of the menu first.
Shapes2DZoomWidget::~Shapes2DZoomWidget()
{
    setView(nullptr);
    // The menu has no parent: its actions go with it.
    if (m_form->showGridButton)
        m_form->showGridButton->setMenu(nullptr);
}

// The map is keyed by size in millimetres, so the entries come out ascending with 0, the automatic
// step, on top. The unit system is read at this moment; a later change shows only after another
// call. No entry is checked afterwards until the user or loadSettings picks one.
void Shapes2DZoomWidget::buildGridSizes()
{
    Form& f = *m_form;
    for (QAction* a : f.gridSizeMenu->actions()) {
        f.gridSizeMenu->removeAction(a);
        f.gridSizeGroup->removeAction(a);
        delete a;
    }
    std::map<double, QString> entries;
    entries[0.0] = QCoreApplication::translate("Shapes2DZoomWidget", "(auto)");
    if (isInchUnitSystem(ValueFormatter::current().unitSystem)) {
        const char* labels[] = { "1/16", "1/8", "1/4", "1/2", "1", "2", "5", "10" };
        // Each size is its label times 25.4, since the view takes millimetres: 1/16 inch is
        // 1.5875.
        const double sizes[] = { 1.5875, 3.175, 6.35, 12.7, 25.4, 50.8, 127, 254 };
        for (int i = 0; i < 8; ++i)
            entries[sizes[i]] = QString::fromLatin1(labels[i]) + QLatin1Char('"');
    }
    else {
        const char* labels[] = { "1 mm", "2.5 mm", "5 mm", "10 mm", "25 mm", "50 mm", "100 mm", "250 mm" };
        const double sizes[] = { 1, 2.5, 5, 10, 25, 50, 100, 250 };
        for (int i = 0; i < 8; ++i)
            entries[sizes[i]] = QString::fromLatin1(labels[i]);
    }
    for (const auto& [size, label] : entries) {
        auto* a = new QAction(label, f.gridSizeGroup);
        a->setCheckable(true);
        a->setData(size);
        f.gridSizeMenu->addAction(a);
    }
}

Shapes2DWidget* Shapes2DZoomWidget::view() const
{
    return m_form->view;
}

// Attaches the strip to one view at a time, or to none with null. Old connections go first, or a
// click would still reach the former view, and attaching the same view twice would run its slots
// twice per click. The controls are not refreshed here; the slider waits for the next zoomChanged.
void Shapes2DZoomWidget::setView(Shapes2DWidget* v)
{
    Form& f = *m_form;
    for (const QMetaObject::Connection& c : f.connections)
        disconnect(c);
    f.connections.clear();
    f.view = v;
    if (!v)
        return;
    f.connections = {
        connect(f.showRulersButton, &QToolButton::clicked, v, &Shapes2DWidget::setShowRulers),
        connect(f.showGridButton, &QToolButton::clicked, v, &Shapes2DWidget::setShowGrid),
        connect(f.zoomToFitButton, &QPushButton::clicked, v, &Shapes2DWidget::zoomToFit),
        connect(f.zoomOutButton, &QPushButton::clicked, v, &Shapes2DWidget::zoomOut),
        connect(f.zoomInButton, &QPushButton::clicked, v, &Shapes2DWidget::zoomIn),
        connect(v, &Shapes2DWidget::zoomChanged, this, &Shapes2DZoomWidget::onZoomChanged),
    };
}

void Shapes2DZoomWidget::loadSettings(QSettings& settings)
{
    Form& f = *m_form;
    if (!f.view)
        return;
    if (f.showRulersButton->isVisibleTo(this)) {
        const bool rulers = settings.value(QStringLiteral("showRulers"), true).toBool();
        f.view->setShowRulers(rulers);
        f.showRulersButton->setChecked(rulers);
        const bool grid = settings.value(QStringLiteral("showGrid"), false).toBool();
        f.view->setShowGrid(grid);
        f.showGridButton->setChecked(grid);
    }
    if (f.showGridButton->isVisibleTo(this)) {
        const double size = settings.value(QStringLiteral("gridSize"), 0.0).toDouble();
        f.view->setGridSize(size);
        // Unchecking first means that a size without an entry leaves the menu with no check mark.
        // A stored 2.5 finds "2.5 mm", but in the inch menu the nearest size is 3.175, so nothing
        // is checked although the view uses 2.5.
        if (QAction* checked = f.gridSizeGroup->checkedAction())
            checked->setChecked(false);
        for (QAction* a : f.gridSizeGroup->actions()) {
            if (std::fabs(a->data().toDouble() - size) < kGridSizeMatch) {
                a->setChecked(true);
                break;
            }
        }
    }
}

// Reads the controls, not the view, so it needs none attached. With no size checked, the gridSize
// key is not written and an earlier stored value stays.
void Shapes2DZoomWidget::saveSettings(QSettings& settings) const
{
    const Form& f = *m_form;
    settings.setValue(QStringLiteral("showRulers"), f.showRulersButton->isChecked());
    settings.setValue(QStringLiteral("showGrid"), f.showGridButton->isChecked());
    if (QAction* checked = f.gridSizeGroup->checkedAction())
        settings.setValue(QStringLiteral("gridSize"), checked->data().toDouble());
}

// Choosing a size also turns the grid on. setChecked emits no clicked signal, so the view has to
// be told separately.
void Shapes2DZoomWidget::onGridSizeSelected(QAction* action)
{
    Form& f = *m_form;
    if (!action || !f.view)
        return;
    f.showGridButton->setChecked(true);
    f.view->setShowGrid(true);
    f.view->setGridSize(action->data().toDouble());
}

void Shapes2DZoomWidget::onZoomChanged(double value, double minimum, double maximum)
{
    Form& f = *m_form;
    // The slider itself is causing this change; resetting its range or position now would work
    // against the user's drag.
    if (f.sliderDriving)
        return;
    // A view without content reports no usable minimum; the logarithm is kept from it.
    if (!(value > 0.0) || !(maximum > 0.0) || !std::isfinite(value) || !std::isfinite(maximum))
        return;
    // Without a usable minimum the current scale becomes the left end: value 2 and maximum 1000
    // give the range 30 to 300 with the slider at 30.
    const double low = minimum > 0.0 && std::isfinite(minimum) ? minimum : std::min(value, maximum);
    // Otherwise setRange or setValue could emit valueChanged and send the rounded position back as
    // a zoom: scale 2 sits at position 30, which reads back as about 1.995.
    const QSignalBlocker blocker(f.zoomSlider);
    f.zoomSlider->setRange(sliderPosition(low), sliderPosition(maximum));
    f.zoomSlider->setValue(sliderPosition(value));
}

// Inverse of sliderPosition: 0 is scale 1, 100 is scale 10 and -100 is scale 0.1. The flag spans
// the setZoom call, so a zoomChanged emitted during it returns early in onZoomChanged.
void Shapes2DZoomWidget::on_zoomSlider_valueChanged(int value)
{
    Form& f = *m_form;
    if (!f.view)
        return;
    f.sliderDriving = true;
    f.view->setZoom(std::pow(10.0, value / 100.0));
    f.sliderDriving = false;
}

} // namespace Tqn
