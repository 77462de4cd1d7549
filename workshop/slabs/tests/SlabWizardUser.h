#pragma once
// Drives the slab creation wizard as a user does: clicks on its steps, buttons, list rows and
// views, keys typed into its fields and choices made in its drop-down lists; never an
// operation of the creator.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>

#include <cstdint>

#include "widgets/forms/FieldsWidget.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/creator/CreateSlabDialog.h"
#include "workshop/slabs/creator/SetSlabInfoPage.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace SlabWizardTest {

// Opens the drop-down list and clicks the entry, as a user chooses it.
inline void chooseInList(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    const int row = box->findText(text);
    ASSERT_GE(row, 0) << "no entry " << text.toStdString();
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000));
    const QModelIndex entry = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 5000));
    ASSERT_EQ(box->currentText(), text);
}

class WizardUser {
public:
    explicit WizardUser(SlabInventoryModule::CreateSlabDialog& wizard)
        : m_wizard(wizard)
    {
    }

    // Shows the wizard as its caller does, at a size where every page has room.
    void open()
    {
        m_wizard.resize(1200, 800);
        m_wizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_wizard));
    }

    // Clicks the step's row in the list of steps; the step's page is then the current one.
    void goTo(const QString& step)
    {
        QListWidget* list = m_wizard.stepsListWidget();
        for (int i = 0; i < m_wizard.stepCount(); ++i) {
            if (m_wizard.stepText(i) != step)
                continue;
            QListWidgetItem* item = list->item(i);
            ASSERT_TRUE(item->flags() & Qt::ItemIsEnabled) << "the step is not enabled: " << step.toStdString();
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            settle();
            ASSERT_EQ(m_wizard.stackedWidget()->currentIndex(), i) << step.toStdString();
            return;
        }
        FAIL() << "no step " << step.toStdString();
    }
    bool isComplete(const QString& step) const
    {
        for (int i = 0; i < m_wizard.stepCount(); ++i)
            if (m_wizard.stepText(i) == step)
                return m_wizard.isStepComplete(i);
        ADD_FAILURE() << "no step " << step.toStdString();
        return false;
    }
    template <class Page> Page& page() const
    {
        auto* current = qobject_cast<Page*>(m_wizard.stackedWidget()->currentWidget());
        EXPECT_NE(current, nullptr);
        return *current;
    }

    void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // Replaces the field's text key by key.
    void type(QLineEdit* edit, const QString& text)
    {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }
    void choose(QComboBox* box, const QString& text)
    {
        chooseInList(box, text);
        settle();
    }
    // Types into the information page's field.
    void typeField(int32_t fieldId, const QString& text)
    {
        auto& info = page<SlabInventoryModule::SetSlabInfoPage>();
        for (const auto& row : info.infoWidget()->fieldsWidget()->rows()) {
            if (row.info && row.info->fieldId == fieldId && row.widget) {
                auto* edit = qobject_cast<QLineEdit*>(row.widget);
                type(edit ? edit : row.widget->findChild<QLineEdit*>(), text);
                return;
            }
        }
        FAIL() << "no field " << fieldId;
    }
    // What the information page shows for a field it computes (length, width, area).
    QString shownField(int32_t fieldId) const
    {
        auto& info = page<SlabInventoryModule::SetSlabInfoPage>();
        for (const auto* fields : { info.infoWidget()->fixedFieldsWidget(), info.infoWidget()->fieldsWidget() }) {
            for (const auto& row : fields->rows()) {
                if (!row.info || row.info->fieldId != fieldId || !row.widget)
                    continue;
                if (auto* edit = qobject_cast<QLineEdit*>(row.widget))
                    return edit->text();
                return row.widget->property("text").toString();
            }
        }
        ADD_FAILURE() << "no field " << fieldId;
        return {};
    }
    // Lets what the pages queue after a click run (a view fitted after a zero-delay timer).
    static void settle() { QCoreApplication::processEvents(); }

private:
    SlabInventoryModule::CreateSlabDialog& m_wizard;
};

} // namespace SlabWizardTest
