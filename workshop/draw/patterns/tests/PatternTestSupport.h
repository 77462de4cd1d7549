#pragma once
// What the pattern tests share: sample shapes, temporary pattern files and the sqlite3
// command-line tool as the independent reader of what we stored.

#include "testsupport/TestSupport.h"
#include "workshop/draw/patterns/Pattern.h"
#include "workshop/draw/patterns/PatternDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <chrono>
#include <functional>

#include "testsupport/ModalAnswer.h"
#include <filesystem>
#include <string>
#include <vector>

namespace PatternTest {

// The tool's output without the trailing line end; the test fails when sqlite3 does.
inline std::string sqlite3(const std::filesystem::path& file, const std::string& statement)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "sqlite3", file.string(), statement });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string out = r.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return out;
}

inline QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// A square of side `side` at the origin and a quarter-circle arc beside it.
inline DrawingModule::PatternShape sampleShape(double side, Tqn::Point2D offset)
{
    std::vector<Tqn::CompositeCurve2D> chains;
    const std::vector<Tqn::Point2D> square { { 0.0, 0.0 }, { side, 0.0 }, { side, side }, { 0.0, side } };
    chains.push_back(Tqn::CompositeCurve2D::polyline(square, true));
    chains.push_back(Tqn::CompositeCurve2D::fromCurve(
        Tqn::VariantCurve2D::arc({ side + 2.0, 0.0 }, { side + 1.0, 0.0 }, 1.5707963267948966)));
    DrawingModule::PatternShape shape = DrawingModule::PatternShape::fromChains(std::move(chains));
    shape.repeatOffset = offset;
    return shape;
}

inline DrawingModule::Pattern samplePattern(
    const std::string& name, Tqn::Point2D offset = { 0.0, 0.0 }, double side = 10.0)
{
    DrawingModule::Pattern p;
    p.name = name;
    p.shape = sampleShape(side, offset);
    return p;
}

// Inserts the patterns and answers their ids; the test fails on any refusal.
inline std::vector<int32_t> insertAll(
    DrawingModule::PatternDatabase& db, const std::vector<DrawingModule::Pattern>& patterns)
{
    std::vector<int32_t> ids;
    for (const DrawingModule::Pattern& p : patterns) {
        const auto r = DrawingModule::PatternDatabase::insert(db, p);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        ids.push_back(r.value);
    }
    return ids;
}

using TqnTest::whenModal;

// Records the title and text of the next message box and presses the button that carries the
// given text ("" for the box's escape or only button).
inline void answerMessage(QStringList* texts, const QString& buttonText = QString())
{
    whenModal<QMessageBox>([texts, buttonText](QMessageBox* box) {
        if (texts)
            texts->push_back(box->text());
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        QAbstractButton* fallback = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
        if (fallback)
            fallback->click();
    });
}

inline bool processUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A library file of ours holding those patterns, made through the database layer.
inline void makeLibrary(const std::filesystem::path& file, const std::vector<DrawingModule::Pattern>& patterns)
{
    const auto db = DrawingModule::PatternDatabase::open(qpath(file));
    insertAll(*db, patterns);
}

} // namespace PatternTest
