#include <gtest/gtest.h>

#include <vector>

#include <QtGui/QGuiApplication>

#include "basegui/CursorGuards.h"

namespace {
namespace cursor_guards_test {

namespace {

int overrideDepth()
{
    // Counts by taking the stack apart and putting it back as it was, the only way Qt lets
    // us see it (the guard's own restore turns a deeper stack round, so it is not used here).
    std::vector<QCursor> taken;
    while (const QCursor* top = QGuiApplication::overrideCursor()) {
        taken.push_back(*top);
        QGuiApplication::restoreOverrideCursor();
    }
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        QGuiApplication::setOverrideCursor(*it);
    return static_cast<int>(taken.size());
}

Qt::CursorShape topShape()
{
    const QCursor* top = QGuiApplication::overrideCursor();
    return top ? top->shape() : Qt::ArrowCursor;
}

class CursorGuards : public testing::Test {
protected:
    void TearDown() override
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

TEST_F(CursorGuards, WaitCursorLivesAsLongAsItsGuard)
{
    {
        Tqn::WaitCursorGuard guard;
        EXPECT_EQ(topShape(), Qt::WaitCursor);
        EXPECT_EQ(overrideDepth(), 1);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CursorGuards, ReleasedByHandThenDestroyedPopsOnlyOnce)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        Tqn::WaitCursorGuard guard;
        EXPECT_EQ(overrideDepth(), 2);
        guard.release();
        guard.release();
        EXPECT_EQ(overrideDepth(), 1);
    }
    // The caller's own cursor survives the guard.
    EXPECT_EQ(overrideDepth(), 1);
    EXPECT_EQ(topShape(), Qt::CrossCursor);
}

TEST_F(CursorGuards, WaitCursorGoneWhileSavedAndBackAfter)
{
    Tqn::WaitCursorGuard guard;
    {
        Tqn::OverrideCursorStack saved = Tqn::saveOverrideCursors();
        EXPECT_EQ(saved.size(), 1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(topShape(), Qt::WaitCursor);
    guard.release();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CursorGuards, RestoreKeepsTheTakenOrderAndHappensOnce)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor)); // bottom
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); // top
    Tqn::OverrideCursorStack saved = Tqn::saveOverrideCursors();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    saved.restore();
    // Pushed back top first, so the former bottom ends on top.
    EXPECT_EQ(topShape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(topShape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();

    saved.restore(); // already emptied
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CursorGuards, MovedStackRestoresOnceFromItsNewOwner)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Tqn::OverrideCursorStack outer;
    {
        Tqn::OverrideCursorStack inner = Tqn::saveOverrideCursors();
        outer = std::move(inner);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    outer.restore();
    EXPECT_EQ(overrideDepth(), 1);
}

} // namespace

} // namespace cursor_guards_test
} // namespace
