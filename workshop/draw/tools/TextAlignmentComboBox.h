#pragma once
// A combo box for one of the nine text alignments: it opens a 3 x 3 grid of icon buttons
// instead of a list, and its closed face shows the icon of the current alignment.

#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <utility>
#include <vector>

class QButtonGroup;
class QPushButton;

class TextAlignmentComboBox : public QComboBox {
    Q_OBJECT
public:
    class PopupWidget : public QWidget {
    public:
        explicit PopupWidget(QWidget* parent);
        ~PopupWidget() override;

        // The buttons with their alignment values (Qt flags), in grid order.
        std::vector<std::pair<QPushButton*, int32_t>> entries;
        QButtonGroup* group = nullptr;

    protected:
        void mousePressEvent(QMouseEvent* event) override;
        void hideEvent(QHideEvent* event) override;
    };

    explicit TextAlignmentComboBox(QWidget* parent = nullptr);
    ~TextAlignmentComboBox() override;

    // Checks the entry with that value and shows it; other values change nothing.
    void setAlignment(int32_t alignment);
    PopupWidget* popup() const { return m_popup; }

    void wheelEvent(QWheelEvent* event) override;
    void showPopup() override;
    void hidePopup() override;

signals:
    void alignmentSelected(int alignment);

public slots:
    void onAlignmentSelected();

private:
    PopupWidget* m_popup;
};
