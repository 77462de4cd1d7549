#pragma once
// The Signature tab of the Info screen: the customer signs the measurement under a disclaimer
// and with a name. Strokes, name and disclaimer are the measurement's signature; a changed name
// or disclaimer voids the strokes, so that a signature always belongs to the text it was given
// under. The last disclaimer entered is the default of later measurements.

#include <QtWidgets/QFrame>
#include <QtWidgets/QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
class TextEditModal;
} // namespace Kit
namespace TqnSD {
class MsrSignature;
}

namespace FieldTransfer {

// The drawing area: touch positions in the widget's own pixels, appended to the last stroke.
class SignatureWidget : public QWidget {
    Q_OBJECT
public:
    explicit SignatureWidget(QWidget* parent = nullptr);

    // None paints grey and takes no strokes.
    void setSignature(TqnSD::MsrSignature* signature);
    TqnSD::MsrSignature* signature() const { return m_signature; }

signals:
    // A finger comes down to draw: what the form shows must be the signature's before it signs.
    void strokeStarting();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void moveTo(const QPoint& position);

    TqnSD::MsrSignature* m_signature = nullptr;
};

class SignatureFrame : public QFrame {
    Q_OBJECT
public:
    explicit SignatureFrame(QWidget* parent = nullptr);

    // Not owned; none leaves the texts as they are and greys the area.
    void setSignature(TqnSD::MsrSignature* signature);
    TqnSD::MsrSignature* signature() const { return m_signature; }

    // The form ("SignatureFrameClass").
    QGridLayout* gridLayout = nullptr;
    QLabel* disclamierLabel = nullptr;
    Kit::TextEditModal* disclaimerEdit = nullptr;
    QLabel* nameLabel = nullptr;
    Kit::LineEdit* nameEdit = nullptr;
    QLabel* signatureLabel = nullptr;
    SignatureWidget* signatureWidget = nullptr;
    QPushButton* clearSignatureButton = nullptr;

public slots:
    void on_disclaimerEdit_changed();
    void onNameEdited();
    void on_clearSignatureButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    // The strokes reset to one empty stroke, the area repainted.
    void resetStrokes();

    TqnSD::MsrSignature* m_signature = nullptr;
};

} // namespace FieldTransfer
