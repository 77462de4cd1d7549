/*
 * Shows stair dimensions on two fixed-size pictures, a side view and a top view, and writes edits
 * back to the bound StairsParameter objects. Parameters hold millimetres while the texts are in
 * the current unit, so values pass through Tqn in both directions. Binding a parameter redraws
 * nothing: refresh has to follow before its value appears. The side view takes values straight
 * from its edits, whereas the top view sends a click through the offset dialog and stores the
 * result only when that returns 1. The icon-and-text comparison cell stands apart from both views.
 */
#include "modes/stairs/StairsViews.h"

#include "modes/stairs/StairsParameters.h"

#include "commands/NumberInput.h"
#include "kit/LineEdit.h"
#include "measuring/RangeDlg.h"

#include "base/text/Units.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cmath>

namespace FieldModes {

namespace {

// Takes millimetres and gives the text in the current unit. Format 'g' with 6 significant digits
// drops trailing zeros, so 12.50 reads "12.5", and switches to exponent form from a million
// upwards.
QString shownLength(double mm)
{
    return QString::number(Tqn::roundToUnit(mm), 'g', 6);
}

void setBackgroundPicture(QWidget& widget, const QString& name)
{
    QPalette palette = widget.palette();
    palette.setBrush(QPalette::Window, QBrush(QPixmap(name)));
    widget.setPalette(palette);
    // A plain QWidget doesn't paint its palette's Window brush by itself; without this flag the
    // picture would stay invisible.
    widget.setAutoFillBackground(true);
    widget.update();
}

} // namespace

// ---- Comparison cell

ComparisonCellWidget::ComparisonCellWidget(QWidget* parent, const QString& text, bool good)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(text, this))
    , m_good(good)
{
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_icon->setPixmap(QPixmap(iconName(good)));
    m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_text->setMargin(2);
    m_text->setStyleSheet(
        good ? QStringLiteral("QLabel { color : green; }") : QStringLiteral("QLabel { color : red; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_icon, 0, Qt::AlignLeft);
    // The stretch gives all spare width to the text, so the icon stays at the left edge and the
    // right-aligned text at the other.
    layout->addWidget(m_text, 1);
}

ComparisonCellWidget::~ComparisonCellWidget() = default;

QString ComparisonCellWidget::iconName(bool good)
{
    return good ? QStringLiteral(":/images/Yes.png") : QStringLiteral(":/images/No.png");
}

// ---- Side view

StairsSideViewWidget::StairsSideViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StairsSideViewWidgetClass"));
    // The edits below sit at pixel positions matched to the background picture, so the widget must
    // not be resized and nothing here uses a layout.
    setFixedSize(512, 360);
    auto lineEdit = [&](const char* name, int x, int y) {
        auto* e = new Kit::LineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, 80, 32);
        e->m_inputKind = 3;
        return e;
    };
    auto rangeEdit = [&](const char* name, int x, int y) {
        auto* e = new RangeEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, 120, 32);
        e->m_wholeNumbers = false;
        e->m_signedWholeNumbers = false;
        e->m_signedDecimals = false;
        return e;
    };
    // Each margin has two editors at the same spot: a range edit and a single-value edit.
    // setFixedMargins shows one and hides the other, so both must keep the same position.
    m_verticalRange = rangeEdit("verticalMarginEdit", 10, 35);
    m_entries[FixedVerticalMarginEntry].edit = lineEdit("fixedVerticalMarginEdit", 10, 35);
    m_entries[NoseEntry].edit = lineEdit("noseEdit", 169, 93);
    m_entries[RiserThicknessEntry].edit = lineEdit("riserThickness", 92, 159);
    m_entries[CornerMarginEntry].edit = lineEdit("cornerMarginEdit", 92, 227);
    m_entries[GoingEntry].edit = lineEdit("goingEdit", 317, 50);
    m_entries[RiseEntry].edit = lineEdit("riseEdit", 385, 159);
    m_entries[TreadThicknessEntry].edit = lineEdit("treadThicknessEdit", 385, 237);
    m_horizontalRange = rangeEdit("horizontalMarginEdit", 214, 227);
    m_entries[FixedHorizontalMarginEntry].edit = lineEdit("fixedHorizontalMarginEdit", 214, 227);
    m_nameLabel = new QLabel(QStringLiteral("Name label"), this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setGeometry(0, 0, 107, 29);
    m_nameLabel->setMargin(2);
    // Child widgets inherit the parent's palette, whose Window brush is the background picture.
    // The label therefore needs its own white Window colour, or filling its background would paint
    // that picture behind the name.
    m_nameLabel->setAutoFillBackground(true);
    QPalette white = m_nameLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_nameLabel->setPalette(white);
    m_nameLabel->hide();

    // Runs over every slot, so each one must already have its edit at this point; a new entry
    // needs its edit created above.
    for (EntrySlot& slot : m_entries) {
        connect(slot.edit, &Kit::LineEdit::clicked, this, &StairsSideViewWidget::on_lineEdit_clicked);
        connect(slot.edit, &Kit::LineEdit::lineEditHidden, this, &StairsSideViewWidget::on_lineEdit_hidden);
    }
    connect(m_horizontalRange, &RangeEdit::editingAccepted, this,
        &StairsSideViewWidget::on_horizontalMarginEdit_editingAccepted);
    connect(m_verticalRange, &RangeEdit::editingAccepted, this,
        &StairsSideViewWidget::on_verticalMarginEdit_editingAccepted);
    // The fixed margin edits write on editingFinished, through their own slots, because they set
    // one bound of a margin range held in m_parameters.
    connect(m_entries[FixedHorizontalMarginEntry].edit, &QLineEdit::editingFinished, this,
        &StairsSideViewWidget::on_fixedHorizonalMargin_changed);
    connect(m_entries[FixedVerticalMarginEntry].edit, &QLineEdit::editingFinished, this,
        &StairsSideViewWidget::on_fixedVerticalMargin_changed);
    connect(m_entries[GoingEntry].edit, &QLineEdit::editingFinished, this, &StairsSideViewWidget::goingChanged);
    connect(m_entries[RiseEntry].edit, &QLineEdit::editingFinished, this, &StairsSideViewWidget::riseChanged);
    retranslate();
    // Comes last because it touches all the edits: it hides the single-value margin edits that
    // would otherwise cover the range edits.
    setFixedMargins(false);
}

StairsSideViewWidget::~StairsSideViewWidget() = default;

void StairsSideViewWidget::retranslate()
{
    // Indexed by the entry constants, so the order here must follow them. The last two names
    // belong to the fixed vertical margin (riser glue) and the fixed horizontal margin (tread
    // glue).
    static const char* const names[EntryCount] = { "Going:", "Nosing extent:", "Rise:", "Riser thickness:",
        "Corner margin:", "Tread thickness:", "Riser glue margin:", "Tread glue margin:" };
    for (int k = 0; k < EntryCount; ++k)
        m_entries[static_cast<std::size_t>(k)].name = QCoreApplication::translate("StairsSideViewWidget", names[k]);
    m_verticalRange->m_title = QCoreApplication::translate("StairsSideViewWidget", "Riser glue margin");
    m_horizontalRange->m_title = QCoreApplication::translate("StairsSideViewWidget", "Tread glue margin");
}

void StairsSideViewWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// An entry out of range is ignored. The pointer is kept and used by later refreshes and edits, so
// the parameter has to stay alive while it is bound. Binding null makes the entry inactive.
void StairsSideViewWidget::bind(int entry, StairsParameter* parameter)
{
    if (entry >= 0 && entry < EntryCount)
        m_entries[static_cast<std::size_t>(entry)].parameter = parameter;
}

// Does no range check, so callers pass a valid entry. An unbound entry keeps its present text.
void StairsSideViewWidget::showValue(int entry)
{
    EntrySlot& slot = m_entries[static_cast<std::size_t>(entry)];
    if (slot.parameter == nullptr)
        return;
    // The text is remembered as well as displayed: on_lineEdit_hidden compares against it to tell
    // a typed value from one merely shown. Setting the edit without updating this would make the
    // old text look typed.
    slot.shown = shownLength(slot.parameter->value());
    slot.edit->setText(slot.shown);
}

void StairsSideViewWidget::refresh()
{
    // Relies on the entry constants from GoingEntry to TreadThicknessEntry being consecutive. The
    // two fixed margins are filled separately below, from the parameter set.
    for (int k = GoingEntry; k <= TreadThicknessEntry; ++k)
        showValue(k);
    if (m_parameters != nullptr) {
        const StairsParameters& p = *m_parameters;
        m_horizontalRange->setRange(Tqn::roundToUnit(p.value(StairsParameters::TreadMinMargin)),
            Tqn::roundToUnit(p.value(StairsParameters::TreadMaxMargin)));
        // The fixed edit shows the lower bound of the range, read back from the range edit, which
        // matches on_fixedHorizonalMargin_changed writing only the minimum.
        m_entries[FixedHorizontalMarginEntry].edit->setText(QString::number(m_horizontalRange->minimum(), 'g', 6));
        m_verticalRange->setRange(Tqn::roundToUnit(p.value(StairsParameters::RiserMinMargin)),
            Tqn::roundToUnit(p.value(StairsParameters::RiserMaxMargin)));
        m_entries[FixedVerticalMarginEntry].edit->setText(QString::number(m_verticalRange->minimum(), 'g', 6));
        const double position = p.value(StairsParameters::RiserPosition);
        // Only a position of exactly 1.0 gives false; 0.0 or 2.0, for example, gives true.
        riserOnTread = position < 1.0 || position > 1.0;
    }
    // Must come after riserOnTread is set, since the picture's name depends on it.
    updateBackground();
}

// Fixed mode swaps both range edits for single-value ones and also hides the going and rise edits.
// Values are left alone; only visibility and the picture change.
void StairsSideViewWidget::setFixedMargins(bool fixed)
{
    m_fixed = fixed;
    m_verticalRange->setVisible(!fixed);
    m_horizontalRange->setVisible(!fixed);
    m_entries[FixedVerticalMarginEntry].edit->setVisible(fixed);
    m_entries[FixedHorizontalMarginEntry].edit->setVisible(fixed);
    m_entries[GoingEntry].edit->setVisible(!fixed);
    m_entries[RiseEntry].edit->setVisible(!fixed);
    updateBackground();
}

QString StairsSideViewWidget::backgroundName() const
{
    // Two flags choose one of four pictures. With riserOnTread true it is D when fixed and B
    // otherwise; with it false, E when fixed and C otherwise. A riser position of 1.0 with ranges
    // shown thus gives StairsSideViewC.png.
    const char* letter = riserOnTread ? (m_fixed ? "D" : "B") : (m_fixed ? "E" : "C");
    return QStringLiteral(":/images/StairsSideView%1.png").arg(QLatin1String(letter));
}

void StairsSideViewWidget::updateBackground()
{
    setBackgroundPicture(*this, backgroundName());
}

// Maps a signal's sender back to its slot, which lets all edits share the same handlers. Gives -1
// for an object that isn't one of the edits, and callers must check this before indexing.
int StairsSideViewWidget::entryOf(QObject* sender) const
{
    for (int k = 0; k < EntryCount; ++k)
        if (m_entries[static_cast<std::size_t>(k)].edit == sender)
            return k;
    return -1;
}

void StairsSideViewWidget::on_lineEdit_clicked()
{
    const int entry = entryOf(sender());
    if (entry < 0)
        return;
    const EntrySlot& slot = m_entries[static_cast<std::size_t>(entry)];
    m_nameLabel->setText(slot.name);
    // The size has to fit the new text before the rectangle is read, because the placement below
    // depends on its width.
    m_nameLabel->adjustSize();
    const QRect e = slot.edit->geometry();
    QRect r = m_nameLabel->geometry();
    r.moveCenter(e.center());
    // Puts the name just left of the edit. For the nose edit at x 169, a 100-pixel label spans 69
    // to 168.
    r.moveRight(e.left() - 1);
    // Too little room on the left, so the name goes above the edit instead, aligned with its left
    // edge. For the edit at (10, 35), a 100-pixel label would start at -90; it moves to x 10 with
    // its bottom at 34.
    if (r.left() < 0) {
        r.moveLeft(e.left());
        r.moveBottom(e.top() - 1);
    }
    m_nameLabel->setGeometry(r);
    m_nameLabel->show();
    // Keeps the name above sibling edits that it may overlap.
    m_nameLabel->raise();
}

void StairsSideViewWidget::on_lineEdit_hidden()
{
    const int entry = entryOf(sender());
    if (entry >= 0) {
        EntrySlot& slot = m_entries[static_cast<std::size_t>(entry)];
        // The edits are hidden with their page too: only a value typed in them is taken, never the
        // text they showed (a value taken elsewhere since, a value on the display step).
        if (slot.parameter != nullptr && slot.edit->text() != slot.shown) {
            // Text that isn't a number yields nothing, so the parameter keeps its value and
            // showValue below puts that value back in the edit.
            const std::optional<double> typed = FieldCommands::parseTypedNumber(slot.edit->text());
            if (typed)
                slot.parameter->setValue(*typed * Tqn::unitToMm(Tqn::currentUnitIndex()));
            // Reads the value back from the parameter, so the edit shows what is really stored. It
            // also renews the remembered text, so hiding the edit again without typing writes
            // nothing.
            showValue(entry);
        }
    }
    m_nameLabel->hide();
}

void StairsSideViewWidget::on_horizontalMarginEdit_editingAccepted()
{
    if (m_parameters == nullptr)
        return;
    // The range edit works in the current unit. At 10 mm per unit, a range of 0.5 to 2 is stored
    // as 5 and 20.
    const double f = Tqn::unitToMm(Tqn::currentUnitIndex());
    (*m_parameters)[StairsParameters::TreadMinMargin].setValue(m_horizontalRange->minimum() * f);
    (*m_parameters)[StairsParameters::TreadMaxMargin].setValue(m_horizontalRange->maximum() * f);
}

void StairsSideViewWidget::on_verticalMarginEdit_editingAccepted()
{
    if (m_parameters == nullptr)
        return;
    const double f = Tqn::unitToMm(Tqn::currentUnitIndex());
    (*m_parameters)[StairsParameters::RiserMinMargin].setValue(m_verticalRange->minimum() * f);
    (*m_parameters)[StairsParameters::RiserMaxMargin].setValue(m_verticalRange->maximum() * f);
}

namespace {

// Returns the number in the current unit; the caller converts it to millimetres. Empty or
// unreadable text counts as 0, and the edit is changed to say so. setText doesn't emit
// editingFinished, so this can't call the slot again.
double fixedMarginValue(Kit::LineEdit& edit)
{
    const std::optional<double> typed = FieldCommands::parseTypedNumber(edit.text());
    if (typed)
        return *typed;
    edit.setText(QStringLiteral("0"));
    return 0.0;
}

} // namespace

void StairsSideViewWidget::on_fixedHorizonalMargin_changed()
{
    // Read before the check on m_parameters, so unreadable text becomes "0" even when there is
    // nothing to store into.
    const double value = fixedMarginValue(*m_entries[FixedHorizontalMarginEntry].edit);
    if (m_parameters != nullptr)
        (*m_parameters)[StairsParameters::TreadMinMargin].setValue(value * Tqn::unitToMm(Tqn::currentUnitIndex()));
}

void StairsSideViewWidget::on_fixedVerticalMargin_changed()
{
    const double value = fixedMarginValue(*m_entries[FixedVerticalMarginEntry].edit);
    // Only the lower bound is written; RiserMaxMargin keeps its value.
    if (m_parameters != nullptr)
        (*m_parameters)[StairsParameters::RiserMinMargin].setValue(value * Tqn::unitToMm(Tqn::currentUnitIndex()));
}

// ---- Offset dialog

StairsOffsetDlg::StairsOffsetDlg(QWidget* parent)
    : Kit::Dialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("StairsOffsetDlgClass"));
    resize(308, 176);
    auto* outer = new QVBoxLayout(this);
    m_group = new QGroupBox(this);
    outer->addWidget(m_group);
    auto* grid = new QGridLayout(m_group);
    m_offsetLabel = new QLabel(m_group);
    offsetEdit = new Kit::LineEdit(m_group);
    offsetEdit->setObjectName(QStringLiteral("offsetEdit"));
    offsetEdit->m_inputKind = 3;
    offsetEdit->setAlignment(Qt::AlignRight);
    offsetEdit->setFixedWidth(100);
    m_directionLabel = new QLabel(m_group);
    insideRadio = new QRadioButton(m_group);
    insideRadio->setObjectName(QStringLiteral("insideRadio"));
    outsideRadio = new QRadioButton(m_group);
    outsideRadio->setObjectName(QStringLiteral("outsideRadio"));
    m_ok = new QPushButton(m_group);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(m_group);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { m_ok, m_cancel })
        b->setMinimumSize(120, 48);
    grid->addWidget(m_offsetLabel, 0, 0);
    grid->addWidget(offsetEdit, 0, 1);
    grid->addWidget(m_directionLabel, 1, 0);
    grid->addWidget(insideRadio, 1, 1);
    grid->addWidget(outsideRadio, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    // QDialog::accept ends exec with 1, the result on which exec below takes the input; reject
    // ends it with 0.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
}

StairsOffsetDlg::~StairsOffsetDlg() = default;

void StairsOffsetDlg::retranslate()
{
    auto tr = [](const char* text) { return QCoreApplication::translate("StairsOffsetDlgClass", text); };
    m_group->setTitle(tr("Edit offset"));
    m_offsetLabel->setText(tr("Offset:"));
    m_directionLabel->setText(tr("Direction:"));
    insideRadio->setText(tr("Inside"));
    outsideRadio->setText(tr("Outside"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

// Splits the signed offset, in millimetres, into a direction and a length without sign: negative
// is inside, positive is outside, and zero counts as inside. The radio buttons share a parent and
// so exclude each other, which means checking one clears the other.
void StairsOffsetDlg::prepare()
{
    if (offset <= 0.0)
        insideRadio->setChecked(true);
    else
        outsideRadio->setChecked(true);
    offsetEdit->setText(shownLength(std::abs(offset)));
}

// Reverses prepare: the length is converted to millimetres and the direction supplies the sign. At
// 1 mm per unit, -12.5 is shown as Inside with "12.5"; choosing Outside instead gives 12.5.
// Unreadable text counts as 0.
void StairsOffsetDlg::take()
{
    const double amount
        = FieldCommands::parseTypedNumber(offsetEdit->text()).value_or(0.0) * Tqn::unitToMm(Tqn::currentUnitIndex());
    offset = insideRadio->isChecked() ? -amount : amount;
}

// The caller sets offset first and reads it afterwards. Any result other than 1 leaves offset as
// it was, so cancelling loses nothing.
int StairsOffsetDlg::exec()
{
    prepare();
    const int result = Kit::Dialog::exec();
    if (result != 1)
        return result;
    take();
    return 1;
}

// ---- Top view

StairsTopViewWidget::StairsTopViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StairsTopViewWidgetClass"));
    setFixedSize(515, 312);
    setBackgroundPicture(*this, QStringLiteral(":/images/StairsTopView.png"));
    auto label = [&](const char* name, int x, int y, int w) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(x, y, w, 32);
        return l;
    };
    m_sideA = label("sideALabel", 9, 9, 216);
    m_sideB = label("sideBLabel", 290, 9, 216);
    m_riser = label("riserLabel", 145, 58, 225);
    m_tread = label("treadLabel", 145, 185, 225);
    struct Place {
        const char* edit;
        const char* image;
        int x;
        int y;
        int ix;
        int iy;
        int iw;
        int ih;
    };
    // The order is the entry number used by bind and refreshEntry: riser A, riser B, tread A,
    // tread B. Side A must stay on even numbers and side B on odd ones, because arrowName picks
    // its direction from that.
    const Place places[4] = {
        { "riserSideAOffsetEdit", "riserSideAOffsetImage", 9, 58, 94, 64, 46, 20 },
        { "riserSideBOffsetEdit", "riserSideBOffsetImage", 425, 58, 374, 64, 46, 20 },
        { "treadSideAOffsetEdit", "treadSideAOffsetImage", 9, 185, 94, 192, 46, 20 },
        { "treadSideBOffsetEdit", "treadSideBOffsetImage", 425, 185, 374, 192, 47, 16 },
    };
    for (std::size_t k = 0; k < 4; ++k) {
        const Place& p = places[k];
        auto* e = new Kit::LineEdit(this);
        e->setObjectName(QLatin1String(p.edit));
        e->setAlignment(Qt::AlignRight);
        e->setGeometry(p.x, p.y, 80, 32);
        connect(e, &Kit::LineEdit::clicked, this, &StairsTopViewWidget::on_lineEdit_clicked);
        m_edits[k] = e;
        auto* a = new QLabel(this);
        a->setObjectName(QLatin1String(p.image));
        a->setGeometry(p.ix, p.iy, p.iw, p.ih);
        // A starting picture only; refreshEntry replaces it once a parameter is bound.
        m_arrowNames[k] = QStringLiteral(":/images/StairsOffsetLeft.png");
        a->setPixmap(QPixmap(m_arrowNames[k]));
        m_arrows[k] = a;
    }
    retranslate();
}

StairsTopViewWidget::~StairsTopViewWidget() = default;

void StairsTopViewWidget::retranslate()
{
    auto tr = [](const char* text) { return QCoreApplication::translate("StairsTopViewWidgetClass", text); };
    m_sideA->setText(tr("Side A"));
    m_sideB->setText(tr("Side B"));
    m_riser->setText(tr("Riser"));
    m_tread->setText(tr("Tread"));
}

void StairsTopViewWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Takes entries 0 to 3, in the order of the places table, and ignores others. The display changes
// only at the next refresh.
void StairsTopViewWidget::bind(int entry, StairsParameter* parameter)
{
    if (entry >= 0 && entry < 4)
        m_parameters[static_cast<std::size_t>(entry)] = parameter;
}

QString StairsTopViewWidget::arrowName(int entry, double value)
{
    // Side A is drawn at the left and side B at the right, so inside points in opposite directions
    // for them. An offset of -5 gives a right arrow for entry 0 and a left arrow for entry 1; +5
    // reverses both. Zero counts as inside, as in the offset dialog.
    const bool odd = entry % 2 != 0;
    return (value <= 0.0) != odd ? QStringLiteral(":/images/StairsOffsetRight.png")
                                 : QStringLiteral(":/images/StairsOffsetLeft.png");
}

QString StairsTopViewWidget::shownArrow(int entry) const
{
    return m_arrowNames[static_cast<std::size_t>(entry)];
}

// An entry without a parameter keeps its text and arrow.
void StairsTopViewWidget::refreshEntry(int entry)
{
    const auto k = static_cast<std::size_t>(entry);
    if (m_parameters[k] == nullptr)
        return;
    const double value = m_parameters[k]->value();
    // The edit shows the length without its sign; the arrow alone tells inside from outside.
    m_edits[k]->setText(shownLength(std::abs(value)));
    // The name is kept beside the pixmap so that shownArrow can report which picture is displayed.
    m_arrowNames[k] = arrowName(entry, value);
    m_arrows[k]->setPixmap(QPixmap(m_arrowNames[k]));
}

void StairsTopViewWidget::refresh()
{
    for (int k = 0; k < 4; ++k)
        refreshEntry(k);
}

void StairsTopViewWidget::on_lineEdit_clicked()
{
    for (int k = 0; k < 4; ++k) {
        if (m_edits[static_cast<std::size_t>(k)] != sender())
            continue;
        StairsParameter* parameter = m_parameters[static_cast<std::size_t>(k)];
        if (parameter == nullptr)
            return;
        StairsOffsetDlg dialog(this);
        dialog.offset = parameter->value();
        // When m_run is set it replaces exec entirely, so the dialog's prepare and take are not
        // called from here. It must then leave the new value in dialog.offset itself and return 1
        // to have it stored.
        const int result = m_run ? m_run(dialog) : dialog.exec();
        if (result == 1) {
            // The offset is already signed and in millimetres, so it is stored without conversion.
            // Only this entry is redrawn.
            parameter->setValue(dialog.offset);
            refreshEntry(k);
        }
        return;
    }
}

} // namespace FieldModes
