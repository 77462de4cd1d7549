#pragma once

// The "Section(s)" chooser of the tolerance table: a combo box whose list has one check box per
// tube section (or section end), stays open while items are ticked, and whose read-only text
// sums the ticked items up as ranges ("1a-2b,3b").

#include <QtCore/QAbstractListModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <vector>

class QMenu;

namespace TubeCheck {

class TubeSectionSelectComboModel : public QAbstractListModel {
    Q_OBJECT
public:
    TubeSectionSelectComboModel(bool pairLabels, std::vector<bool> selection, QObject* parent = nullptr);
    ~TubeSectionSelectComboModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool pairLabels() const { return m_pairLabels; }
    const std::vector<bool>& selection() const { return m_selection; }

public slots:
    void selectAll();
    void selectNone();

signals:
    void checkStateChanged();

private:
    void setEvery(bool on);

    bool m_pairLabels;
    std::vector<bool> m_selection;
};

// The combo's text: never clicked into, never shown selected.
class TubeSectionSelectLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TubeSectionSelectLineEdit(QWidget* parent = nullptr);

    void setClicksSuppressed(bool suppressed) { m_clicksSuppressed = suppressed; }
    bool clicksSuppressed() const { return m_clicksSuppressed; }

public slots:
    void deselect();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_clicksSuppressed = false;
};

class TubeSectionSelectComboBox : public QComboBox {
    Q_OBJECT
public:
    TubeSectionSelectComboBox(bool pairLabels, const std::vector<bool>& selection, QWidget* parent = nullptr);
    ~TubeSectionSelectComboBox() override;

    const std::vector<bool>& selection() const { return m_model.selection(); }
    TubeSectionSelectComboModel& checkModel() { return m_model; }
    QMenu* contextMenuWidget() const { return m_menu; }
    TubeSectionSelectLineEdit* textEdit() const;
    bool isPopupOpen() const { return m_popupOpen; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showPopup() override;
    void hidePopup() override;

    // The summary of flags: runs of ticked items as "first-last", joined by commas; "" when
    // none is ticked.
    static QString summaryText(const std::vector<bool>& flags, bool pairLabels);

public slots:
    void lostFocus();
    void reenableEdit();
    void editClicked();
    void toggleCheckState(int index);
    void contextMenu(const QPoint& pos);
    void updateCheckedItems();

signals:
    void changed();

private:
    void closeList();

    bool m_allowHide = false;
    bool m_popupOpen = false;
    QMenu* m_menu;
    TubeSectionSelectComboModel m_model;
};

} // namespace TubeCheck
