// The survey's prompt panel, deviations dialog and report page offscreen.

#include "modes/survey/SurveyFrame.h"
#include "modes/survey/SurveyPromptPanel.h"
#include "modes/survey/TargetPointDeviationsDialog.h"
#include "modes/survey/TargetPointDeviationsWidget.h"

#include "kit/BrowseDlg.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrOutputTable.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <vector>

namespace {
namespace survey_widgets_test {

using namespace FieldModes;

// Drives three survey widgets through their public child widgets and reads back what a user would
// see. The panel tests set texts and click buttons, then check visibility and signals. The dialog
// and frame tests build small output tables, whose row 0 is the header, and look at the model the
// deviations widget puts over them. The export test swaps the file question for a hook, which is
// process-wide state and has to be taken out again.
TEST(SurveyPromptPanel, PromptButtonFollowsItsText)
{
    // The panel has to be shown first, because isVisible() is false for a child of a hidden parent
    // whatever its own state is.
    SurveyPromptPanel panel;
    panel.show();
    EXPECT_EQ(panel.promptButton->text(), QStringLiteral("Done"));
    // The colour group is named, so the result does not depend on whether the offscreen window
    // happens to be active.
    EXPECT_EQ(panel.palette().color(QPalette::Inactive, QPalette::Window), QColor(229, 230, 230));
    struct Row {
        QString text;
        bool shown;
    };
    // An empty text hides the button and a single space still shows it, so the rule is emptiness
    // and not blankness. The empty text comes back after "Accept" to prove that a shown button is
    // hidden again.
    for (const Row& r : { Row { QString(), false }, Row { QStringLiteral("Accept"), true }, Row { QString(), false },
             Row { QStringLiteral(" "), true } }) {
        panel.setPromptButtonText(r.text);
        EXPECT_EQ(panel.promptButton->isVisible(), r.shown) << r.text.toStdString();
        EXPECT_EQ(panel.promptButton->text(), r.text);
    }
    // The label and its combo box have to switch together, in both directions.
    panel.showMeasureMethod(false);
    EXPECT_FALSE(panel.measureMethodLabel->isVisible());
    EXPECT_FALSE(panel.measureMethodComboBox->isVisible());
    panel.showMeasureMethod(true);
    EXPECT_TRUE(panel.measureMethodLabel->isVisible());
    EXPECT_TRUE(panel.measureMethodComboBox->isVisible());
}

TEST(SurveyPromptPanel, SignalsFromTheButtonsAndTheChoice)
{
    SurveyPromptPanel panel;
    panel.show();
    // A non-empty text keeps the prompt button visible for the click below.
    panel.setPromptButtonText(QStringLiteral("Next"));
    QSignalSpy prompt(&panel, &SurveyPromptPanel::promptButtonClicked);
    QSignalSpy redo(&panel, &SurveyPromptPanel::redoButtonClicked);
    QSignalSpy details(&panel, &SurveyPromptPanel::detailsButtonClicked);
    QSignalSpy method(&panel, &SurveyPromptPanel::measureMethodChanged);
    QTest::mouseClick(panel.promptButton, Qt::LeftButton);
    QTest::mouseClick(panel.redoButton, Qt::LeftButton);
    QTest::mouseClick(panel.detailsButton, Qt::LeftButton);
    panel.measureMethodComboBox->addItems({ QStringLiteral("Point"), QStringLiteral("Circle center") });
    // Adding items to an empty combo box selects the first one and emits a change of its own.
    // Clearing the spy leaves just the change to index 1 to be counted.
    method.clear();
    panel.measureMethodComboBox->setCurrentIndex(1);
    EXPECT_EQ(prompt.count(), 1);
    EXPECT_EQ(redo.count(), 1);
    EXPECT_EQ(details.count(), 1);
    // This has to stop the test on failure, because the next line indexes into the recorded
    // signals.
    ASSERT_EQ(method.count(), 1);
    EXPECT_EQ(method[0][0].toInt(), 1);
    for (QPushButton* b : { panel.detailsButton, panel.promptButton, panel.redoButton }) {
        EXPECT_EQ(b->height(), 48);
        EXPECT_GE(b->width(), 100);
        // A default button in a dialog would also react to the Enter key.
        EXPECT_FALSE(b->isDefault());
    }
}

TEST(TargetPointDeviationsDialog, TitleIsTheTableName)
{
    // Two names are used so that a fixed title in the dialog could not pass.
    for (const char16_t* name : { u"Target Point Deviations", u"Reference Point Deviations" }) {
        TqnSD::MsrOutputTable table(name);
        table.setSize(3, 10);
        TargetPointDeviationsDialog dialog(&table, QStringLiteral("P_N_target"), nullptr);
        EXPECT_EQ(dialog.groupBox->title(), QString::fromUtf16(name));
        // Three table rows less the header row leave two rows in the model.
        EXPECT_EQ(dialog.targetPointDeviationsWidget->model()->rowCount(), 2);
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        dialog.show();
        QTest::mouseClick(dialog.closeButton, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(TargetPointDeviationsDialog, ExportSuggestsTheBaseName)
{
    TqnSD::MsrOutputTable table(u"Target Point Deviations");
    table.setSize(2, 10);
    // One target measured: there are deviations to export.
    table.rows()[1][0].text = u"1.0";
    TargetPointDeviationsDialog dialog(&table, QStringLiteral("P_N_target"), nullptr);
    std::vector<QString> asked;
    // Returning an empty path stands for a cancelled question, so the suggested start path is
    // recorded and no file is written.
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion& q) {
        asked.push_back(q.startPath);
        return QString();
    });
    dialog.on_exportButton_clicked();
    // The hook refers to the local vector, so it is removed before the assertion below can leave
    // the test.
    Kit::BrowseDlg::setFileDialogHook({});
    ASSERT_EQ(asked.size(), 1u);
    // The folder in front of the name is left open; the test fixes just the end of the path.
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("P_N_target"))) << asked[0].toStdString();
}

TEST(SurveyFrame, ShowsTheFirstTableOrAnEmptyOne)
{
    SurveyFrame frame;
    TqnSD::MsrDataModel none(u"TQ-0001", 0, false);
    none.setProject(u"Villa/2");
    frame.setMeasurement(none);
    EXPECT_EQ(frame.targetPointDeviationsWidget->model()->rowCount(), 0);
    // The slash of the project name becomes an underscore, as it would otherwise split the file
    // name into folders. No further name was set here, and two underscores stand before "target".
    EXPECT_EQ(frame.exportName(), QStringLiteral("Villa_2__target"));

    TqnSD::MsrDataModel with(u"TQ-0001", 0, false);
    auto* table = new TqnSD::MsrOutputTable(u"Target Point Deviations");
    table->setSize(4, 10);
    // Row 1 of the table is the first row under the header, so this text has to turn up at row 0
    // of the model.
    table->setText(1, 0, u"12.5");
    with.outputTables().append(table);
    frame.setMeasurement(with);
    const auto* model = frame.targetPointDeviationsWidget->model();
    // Four table rows less the header give three.
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("12.5"));
    EXPECT_EQ(frame.label->text(), QStringLiteral("Target point deviations"));
}

TEST(SurveyFrame, ShowsTheTargetTableBehindTablesKeptBeforeIt)
{
    SurveyFrame frame;
    TqnSD::MsrDataModel m(u"TQ-0001", 0, false);
    // The first table differs from the wanted one in both its row count and the text of the same
    // cell. Picking it by position would give one row and "kept" instead of two rows and "7.0".
    auto* kept = new TqnSD::MsrOutputTable(u"Tube check");
    kept->setSize(2, 10);
    kept->setText(1, 0, u"kept");
    m.outputTables().append(kept);
    auto* target = new TqnSD::MsrOutputTable(u"Target Point Deviations");
    target->setSize(3, 10);
    target->setText(1, 0, u"7.0");
    m.outputTables().append(target);
    frame.setMeasurement(m);
    const auto* model = frame.targetPointDeviationsWidget->model();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("7.0"));
}

} // namespace survey_widgets_test
} // namespace
