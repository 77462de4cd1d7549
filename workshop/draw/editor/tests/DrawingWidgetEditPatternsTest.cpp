// "Edit patterns": the host's runner is what the slot runs, over the widget; without one the
// slot does nothing.

#include <gtest/gtest.h>

#include <QtCore/QMetaObject>

#include <vector>

#include "workshop/draw/editor/tests/EditorFixture.h"

namespace {
namespace drawing_widget_edit_patterns_test {

using namespace DrawEditorTest;

TEST(EditPatternsSlot, RunsTheHostsRunnerOverTheWidgetAndIsInertWithoutOne)
{
    Editor e(documentOf({ { "A", Tqn::Sketch() } }), DrawingModule::DrawingWidgetOptions::fromBits(1u << 27));
    const auto extra = e.widget->extraToolActions();
    ASSERT_EQ(extra.size(), 1u);
    const QByteArray slot = QMetaObject::normalizedSignature(extra[0].second + 1);
    // The host connects the button by this name: the slot has to exist.
    ASSERT_GE(e.widget->metaObject()->indexOfSlot(slot.constData()), 0);

    EXPECT_FALSE(e.widget->editPatternsRunner());
    ASSERT_TRUE(QMetaObject::invokeMethod(e.widget.get(), "onEditPatterns"));

    std::vector<QWidget*> parents;
    e.widget->setEditPatternsRunner([&parents](QWidget* parent) { parents.push_back(parent); });
    ASSERT_TRUE(QMetaObject::invokeMethod(e.widget.get(), "onEditPatterns"));
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], e.widget->window());
    // Nothing of the document changes.
    EXPECT_EQ(e.history.size(), 1u);
}

} // namespace drawing_widget_edit_patterns_test
} // namespace
