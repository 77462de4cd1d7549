/*
 * Lets a customer sign a measurement by drawing on a widget, and keeps the strokes tied to the
 * name and disclaimer shown beside them. The frame and its drawing area point at the same
 * signature object, so strokes go straight into it as mouse events arrive. The stroke list
 * normally ends in an empty stroke: a press starts filling it, moves extend it, and a release
 * closes it by appending a new one. Before a press is recorded, strokeStarting lets the frame
 * store a name still being edited, which clears older strokes. Edits reach the data model through
 * its changed flag.
 */
#include "transfer/SignatureFrame.h"

#include "kit/KeyboardExtDlg.h"
#include "kit/LineEdit.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrSignature.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <vector>

namespace FieldTransfer {

namespace {
namespace signature_frame {

constexpr char kDisclaimerKey[] = "SignatureDisclaimer";

// The context string has to match the one the translations are filed under, otherwise the English
// source text is shown.
QString uiText(const char* text)
{
    return QCoreApplication::translate("SignatureFrameClass", text);
}

// A null pointer reads as empty text, so a field never set compares equal to an empty edit.
QString textOf(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// The length is counted in UTF-16 units, as QString counts it, so a character outside the basic
// plane takes two.
std::u16string wide(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

// A signature without a parent model has no changed flag to set, and the call does nothing.
void markModified(TqnSD::MsrSignature& signature)
{
    if (TqnSD::MsrDataModel* model = signature.parent())
        model->setChanged(true);
}

// Whether the signature holds a stroke that draws something (two points or more).
bool hasStrokes(const TqnSD::MsrSignature& signature)
{
    // The trailing empty stroke does not count: sizes {1, 0} give false, {1, 2, 0} give true. A
    // tap without movement counts, because press and release each add a point.
    for (const TqnSD::MsrSignatureStroke& stroke : signature.strokes()) {
        if (stroke.size() >= 2)
            return true;
    }
    return false;
}

} // namespace signature_frame
} // namespace

namespace sf = signature_frame;

// ---------------------------------------------------------------- drawing area

SignatureWidget::SignatureWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("signatureWidget"));
    // With touch events declined, Qt turns a touch into mouse events, which the handlers below
    // rely on.
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

void SignatureWidget::setSignature(TqnSD::MsrSignature* signature)
{
    // The pointer is kept without taking ownership, so the signature must outlive its use here or
    // be replaced with null first.
    m_signature = signature;
    update();
}

void SignatureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_signature ? Qt::white : Qt::gray);
    if (!m_signature)
        return;
    for (const TqnSD::MsrSignatureStroke& stroke : m_signature->strokes()) {
        // A stroke with a point that is not finite (only a file can hold one) is not drawn.
        bool finite = true;
        // One bad point drops its whole stroke from the picture; the stored data is left as it is
        // and the other strokes are still drawn.
        for (const Tqn::Point2D& p : stroke)
            finite = finite && p.isFinite();
        if (!finite || stroke.size() < 2)
            continue;
        std::vector<QPointF> points;
        points.reserve(stroke.size());
        for (const Tqn::Point2D& p : stroke)
            points.emplace_back(p.x, p.y);
        painter.drawPolyline(points.data(), int(points.size()));
    }
}

void SignatureWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_signature)
        return;
    // A name typed and not yet taken is taken now, voiding what was signed before it; the
    // stroke that starts belongs to it.
    emit strokeStarting();
    // Checked again because a slot run by the signal may have called setSignature with null.
    if (!m_signature)
        return;
    // Taken after the signal on purpose: the connected slot can replace the stroke list, and a
    // reference to an element from before would dangle.
    auto& strokes = m_signature->strokes();
    // An empty stroke at the end is reused, so repeated presses do not pile up empty ones.
    if (strokes.empty() || !strokes.back().empty())
        strokes.emplace_back();
    const QPoint p = event->position().toPoint();
    if (rect().contains(p))
        strokes.back().emplace_back(double(p.x()), double(p.y()));
    update();
}

// An empty last stroke means no press is in progress, so the position is dropped. Positions
// outside the widget are skipped without ending the stroke: a finger that leaves and returns is
// joined by a straight line between the last and next inside points.
void SignatureWidget::moveTo(const QPoint& p)
{
    if (!m_signature)
        return;
    auto& strokes = m_signature->strokes();
    if (strokes.empty() || strokes.back().empty() || !rect().contains(p))
        return;
    strokes.back().emplace_back(double(p.x()), double(p.y()));
    update();
}

void SignatureWidget::mouseMoveEvent(QMouseEvent* event)
{
    moveTo(event->position().toPoint());
}

void SignatureWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The release position belongs to the stroke, so it is added before the stroke is closed.
    moveTo(event->position().toPoint());
    if (!m_signature)
        return;
    auto& strokes = m_signature->strokes();
    if (!strokes.empty() && !strokes.back().empty()) {
        // The new empty stroke is what stops later moves from extending the finished one. Press
        // (10,20), move (15,25), release (15,25) leaves a stroke of three points followed by an
        // empty one.
        strokes.emplace_back();
        sf::markModified(*m_signature);
    }
}

// ---------------------------------------------------------------- tab

SignatureFrame::SignatureFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SignatureFrameClass"));
    resize(553, 497);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    disclamierLabel = new QLabel(this);
    disclamierLabel->setObjectName(QStringLiteral("disclamierLabel"));
    disclamierLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    disclaimerEdit = new Kit::TextEditModal(this);
    disclaimerEdit->setObjectName(QStringLiteral("disclaimerEdit"));
    disclaimerEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameEdit = new Kit::LineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->m_inputKind = 8;
    signatureLabel = new QLabel(this);
    signatureLabel->setObjectName(QStringLiteral("signatureLabel"));
    signatureWidget = new SignatureWidget(this);
    signatureWidget->setMinimumSize(300, 150);
    signatureWidget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    clearSignatureButton = new QPushButton(this);
    clearSignatureButton->setObjectName(QStringLiteral("clearSignatureButton"));
    clearSignatureButton->setMinimumSize(90, 48);
    clearSignatureButton->setMaximumHeight(48);
    auto* clearRow = new QHBoxLayout();
    clearRow->addWidget(clearSignatureButton);
    clearRow->addStretch();
    // A long translated label wraps rather than push the signature area out of the tab.
    for (QLabel* label : { disclamierLabel, nameLabel, signatureLabel })
        label->setWordWrap(true);
    gridLayout->addWidget(disclamierLabel, 0, 0);
    gridLayout->addWidget(disclaimerEdit, 0, 1);
    gridLayout->addWidget(nameLabel, 1, 0);
    gridLayout->addWidget(nameEdit, 1, 1);
    gridLayout->addWidget(signatureLabel, 2, 0);
    gridLayout->addWidget(signatureWidget, 2, 1);
    gridLayout->addLayout(clearRow, 3, 1);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 2);
    retranslateUi();
    // The name can be reported by several signals for one edit; onNameEdited ignores repeats
    // because the text then equals the stored name.
    connect(nameEdit, &Kit::LineEdit::lineEditHidden, this, &SignatureFrame::onNameEdited);
    // The keyboard's Done (and Enter) takes the name at once: a name taken only when the field
    // is left, after the customer signed, would void the signature just given.
    connect(nameEdit, &QLineEdit::editingFinished, this, &SignatureFrame::onNameEdited);
    // A direct call within the same thread, so the name is stored and old strokes are gone before
    // the press adds its first point.
    connect(signatureWidget, &SignatureWidget::strokeStarting, this, &SignatureFrame::onNameEdited);
    // Joins slots named on_object_signal to child objects, so the object names set above must
    // match the slot names. The clear button has no other connection.
    QMetaObject::connectSlotsByName(this);
}

void SignatureFrame::retranslateUi()
{
    disclamierLabel->setText(sf::uiText("Disclaimer:"));
    nameLabel->setText(sf::uiText("Name:"));
    signatureLabel->setText(sf::uiText("Signature:"));
    clearSignatureButton->setText(sf::uiText("Clear Signature"));
}

void SignatureFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

void SignatureFrame::setSignature(TqnSD::MsrSignature* signature)
{
    // The drawing area is switched first, also for null, so both classes always hold the same
    // pointer when this returns.
    signatureWidget->setSignature(signature);
    m_signature = signature;
    if (!signature)
        return;
    nameEdit->setText(sf::textOf(signature->signatureName()));
    // A signature not yet given takes the device's disclaimer. One given under none (a device
    // without a disclaimer) stays as it was given: showing the screen again never voids it.
    if (sf::textOf(signature->disclaimer()).isEmpty() && !sf::hasStrokes(*signature)) {
        const QString stored = QSettings().value(QLatin1String(sf::kDisclaimerKey)).toString();
        if (!stored.isEmpty()) {
            signature->setDisclaimer(sf::wide(stored).c_str());
            sf::markModified(*signature);
        }
        // Done even when no default disclaimer is stored; it also discards strokes too short to
        // draw.
        signature->setStrokes({ TqnSD::MsrSignatureStroke() });
    }
    disclaimerEdit->setPlainText(sf::textOf(signature->disclaimer()));
    auto& strokes = signature->strokes();
    // Without an empty last stroke, a move arriving without a press would extend the last stroke
    // of a loaded signature.
    if (strokes.empty() || !strokes.back().empty())
        strokes.emplace_back();
}

// Does not set the changed flag; the caller has to do that while the old strokes can still be
// examined.
void SignatureFrame::resetStrokes()
{
    if (!m_signature)
        return;
    m_signature->setStrokes({ TqnSD::MsrSignatureStroke() });
    signatureWidget->update();
}

void SignatureFrame::on_disclaimerEdit_changed()
{
    if (!m_signature)
        return;
    const QString text = disclaimerEdit->toPlainText();
    if (text != sf::textOf(m_signature->disclaimer())) {
        m_signature->setDisclaimer(sf::wide(text).c_str());
        sf::markModified(*m_signature);
    }
    on_clearSignatureButton_clicked();
    // An empty text is stored too, and setSignature then applies no default to later signatures.
    QSettings().setValue(QLatin1String(sf::kDisclaimerKey), text);
}

void SignatureFrame::onNameEdited()
{
    if (!m_signature)
        return;
    const QString text = nameEdit->text();
    // This check protects the strokes: the slot runs at the start of every stroke, and without it
    // each new stroke would erase the ones before it.
    if (text == sf::textOf(m_signature->signatureName()))
        return;
    // setName marks the measurement changed.
    m_signature->setName(sf::wide(text).c_str());
    on_clearSignatureButton_clicked();
}

void SignatureFrame::on_clearSignatureButton_clicked()
{
    if (!m_signature)
        return;
    // Tested before the reset, since afterwards there is nothing left to find. Clearing an area
    // without drawn strokes leaves the measurement unmarked.
    if (sf::hasStrokes(*m_signature))
        sf::markModified(*m_signature);
    resetStrokes();
}

} // namespace FieldTransfer
