#pragma once
// The pictures of the stairs screen with the step dimensions laid over them: the side view of a
// step in section (going, nosing, rise, thicknesses, corner and glue margins) and the plan with
// the four side offsets, edited through a small dialog; and the tick-or-cross cell of the
// check tables.

#include "kit/Dialog.h"

#include <QtWidgets/QWidget>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Kit {
class LineEdit;
}

namespace FieldMeasuring {
class RangeEdit;
}

namespace FieldModes {

using FieldMeasuring::RangeEdit;

class StairsParameter;
class StairsParameters;

// A result cell: tick and green text when good, cross and red text otherwise.
class ComparisonCellWidget : public QWidget {
    Q_OBJECT
public:
    ComparisonCellWidget(QWidget* parent, const QString& text, bool good);
    ~ComparisonCellWidget() override;

    bool good() const { return m_good; }
    QLabel* iconLabel() const { return m_icon; }
    QLabel* textLabel() const { return m_text; }
    static QString iconName(bool good);

private:
    QLabel* m_icon;
    QLabel* m_text;
    bool m_good;
};

class StairsSideViewWidget : public QWidget {
    Q_OBJECT
public:
    enum Entry : int {
        GoingEntry = 0,
        NoseEntry,
        RiseEntry,
        RiserThicknessEntry,
        CornerMarginEntry,
        TreadThicknessEntry,
        FixedVerticalMarginEntry,
        FixedHorizontalMarginEntry,
        EntryCount
    };

    explicit StairsSideViewWidget(QWidget* parent = nullptr);
    ~StairsSideViewWidget() override;

    // The record for the margins and the entry shown by each of the first six edits (not owned).
    void setParameters(StairsParameters* parameters) { m_parameters = parameters; }
    void bind(int entry, StairsParameter* parameter);

    void refresh();
    void setFixedMargins(bool fixed);
    void updateBackground();
    bool riserOnTread = true;
    bool fixedMargins() const { return m_fixed; }
    // The resource name of the picture shown.
    QString backgroundName() const;

    Kit::LineEdit* edit(int entry) const { return m_entries[static_cast<std::size_t>(entry)].edit; }
    RangeEdit* verticalMarginEdit() const { return m_verticalRange; }
    RangeEdit* horizontalMarginEdit() const { return m_horizontalRange; }
    QLabel* nameLabel() const { return m_nameLabel; }

signals:
    void goingChanged();
    void riseChanged();

public slots:
    void on_lineEdit_clicked();
    void on_lineEdit_hidden();
    void on_horizontalMarginEdit_editingAccepted();
    void on_verticalMarginEdit_editingAccepted();
    void on_fixedHorizonalMargin_changed();
    void on_fixedVerticalMargin_changed();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct EntrySlot {
        Kit::LineEdit* edit = nullptr;
        QString name;
        StairsParameter* parameter = nullptr;
        // The text last shown for the entry's value: an edit that still reads it was not typed in.
        QString shown;
    };
    void retranslate();
    int entryOf(QObject* sender) const;
    void showValue(int entry);

    std::array<EntrySlot, EntryCount> m_entries {};
    RangeEdit* m_verticalRange;
    RangeEdit* m_horizontalRange;
    QLabel* m_nameLabel;
    StairsParameters* m_parameters = nullptr;
    bool m_fixed = false;
};

// One side offset as an amount and a direction: inside is negative, outside positive.
class StairsOffsetDlg : public Kit::Dialog {
    Q_OBJECT
public:
    explicit StairsOffsetDlg(QWidget* parent = nullptr);
    ~StairsOffsetDlg() override;

    int exec() override;
    // Shows the offset in the form (done by exec before it runs).
    void prepare();
    // Reads the form back into the offset; the result exec gives for an accepted dialog.
    void take();

    double offset = 0.0;
    Kit::LineEdit* offsetEdit;
    QRadioButton* insideRadio;
    QRadioButton* outsideRadio;

private:
    void retranslate();
    QLabel* m_offsetLabel;
    QLabel* m_directionLabel;
    QGroupBox* m_group;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

class StairsTopViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit StairsTopViewWidget(QWidget* parent = nullptr);
    ~StairsTopViewWidget() override;

    void bind(int entry, StairsParameter* parameter);
    void refresh();
    // The arrow picture of entry i for value x.
    static QString arrowName(int entry, double value);
    QString shownArrow(int entry) const;
    Kit::LineEdit* edit(int entry) const { return m_edits[static_cast<std::size_t>(entry)]; }

    // Runs the offset dialog for an entry; tests hand in their own (already answered) run.
    using DialogRun = std::function<int(StairsOffsetDlg&)>;
    void setDialogRun(DialogRun run) { m_run = std::move(run); }

public slots:
    void on_lineEdit_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void refreshEntry(int entry);

    std::array<Kit::LineEdit*, 4> m_edits {};
    std::array<QLabel*, 4> m_arrows {};
    std::array<QString, 4> m_arrowNames {};
    std::array<StairsParameter*, 4> m_parameters {};
    QLabel* m_sideA;
    QLabel* m_sideB;
    QLabel* m_riser;
    QLabel* m_tread;
    DialogRun m_run;
};

} // namespace FieldModes
