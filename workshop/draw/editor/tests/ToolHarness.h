#pragma once
// The one harness of the Draw tools' tests: an editor over a document in its own history,
// started with the tool set the host wires, driven through the view in model coordinates, and
// the stored bytes of every history entry recorded so that a test can check that a gesture
// left the earlier entries as they were.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace DrawEditorTest {

class ToolHarness {
public:
    ToolHarness(DrawingModule::DrawingData doc, const DrawingModule::DrawingWidgetOptions& options,
        DrawingModule::ToolSet tools)
        : editor(std::move(doc), options, std::move(tools))
        , driver(*editor.widget->canvas())
    {
        record();
    }
    // One drawing "Top" of the sketch.
    ToolHarness(Tqn::Sketch sketch, const DrawingModule::DrawingWidgetOptions& options, DrawingModule::ToolSet tools)
        : ToolHarness(documentOf({ { "Top", std::move(sketch) } }), options, std::move(tools))
    {
    }

    void record() { bytes = DrawTestCheck::storedEntries(editor.history); }
    // Every entry that existed at the last record stores to the same bytes.
    void expectEarlierEntriesUnchanged() const { DrawTestCheck::expectEarlierEntriesUnchanged(editor.history, bytes); }

    // Triggers the editor's action, as the tool bar does.
    void start(const char* action)
    {
        QAction* a = editor.widget->action(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        settle();
    }
    // Only these elements selected, reported as the canvas reports a pick.
    void selectElements(const std::vector<std::pair<int32_t, int32_t>>& elements)
    {
        editor.widget->clearSelection();
        for (const auto& [c, e] : elements)
            editor.widget->contourSelection().setSubSelected(c, e, true);
        editor.widget->onSelectionChanged();
    }
    void selectContours(const std::vector<int32_t>& contours)
    {
        editor.widget->clearSelection();
        for (const int32_t c : contours)
            editor.widget->contourSelection().setItem(true, c);
        editor.widget->onSelectionChanged();
    }

    // A key pressed and released on the editor, then what it posted run.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(editor.widget.get(), k, modifiers);
        settle();
    }
    // The pointer moved to the world point, then clicked there.
    void click(Tqn::Point2D p, Qt::KeyboardModifiers modifiers = {})
    {
        driver.mouseMove(p, modifiers);
        driver.click(p, Qt::LeftButton, modifiers);
    }
    // Press, eight moves, release.
    void drag(Tqn::Point2D from, Tqn::Point2D to, Qt::KeyboardModifiers modifiers = {})
    {
        driver.drag(from, to, modifiers, 8);
    }
    // Where the pointer at the world point lands (it sits on whole pixels).
    Tqn::Point2D landed(Tqn::Point2D p) const { return driver.landed(p); }

    template <class T> T* state() const { return driver.state<T>(); }
    Tqn::Shapes2DWidget::State& state() const { return editor.widget->canvas()->state(); }
    const Tqn::Sketch& sketch() const { return *editor.widget->currentSketch(); }
    size_t steps() const { return editor.history.size(); }
    QString message() const { return editor.widget->instructionBar()->messageLabel()->text(); }

    Editor editor;
    Tqn::ViewTestDriver driver;
    std::vector<QByteArray> bytes;
};

} // namespace DrawEditorTest
