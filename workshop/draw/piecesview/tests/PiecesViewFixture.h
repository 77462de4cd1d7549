#pragma once
// The pieces view's test fixture: a history whose document holds 100 x 50 pieces (used unless
// told otherwise, each at its own placement), a mediator whose instruction bar is recorded
// here, and a pieces view sized and shown offscreen, driven in layout coordinates. Earlier
// history entries are recorded as stored bytes so that a test can show that a gesture left
// them alone.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sketch/Sketch.h"
#include "sketch/Transformation.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/pieces/ProductionPiecesMediator.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"
#include "workshop/draw/piecesview/ProductionPiecesStates.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace PiecesViewTest {

struct PieceSpec {
    Tqn::Transformation2D placement;
    bool used = true;
    Tqn::Sketch sketch = PieceTestDocuments::sketchOf({ PieceTestDocuments::box(0, 0, 100, 50) });
};

inline DrawingModule::DrawingData documentWith(const std::vector<PieceSpec>& pieces)
{
    DrawingModule::DrawingData doc;
    doc.addDrawing(PieceTestDocuments::drawingOf(
        "Kitchen", PieceTestDocuments::sketchOf({ PieceTestDocuments::box(0, 0, 100, 50) })));
    for (const PieceSpec& spec : pieces) {
        Tqn::SketchList::Element& e = doc.addProductionPiece(std::make_shared<Tqn::Sketch>(spec.sketch), "Piece", 0);
        e.transformation = spec.placement;
        e.flags = spec.used ? 7u : 0u;
    }
    return doc;
}

inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class PiecesView {
public:
    explicit PiecesView(
        const std::vector<PieceSpec>& pieces, DrawingModule::ProductionPiecesMediatorImpl::ImageSource images = {})
        : mediator(
            &history, [this] { ++selectionChanges; },
            DrawingModule::InstructionSink { [this](std::unique_ptr<QWidget> w) { input = std::move(w); },
                [this](int kind, const QString& title, const QString& text) {
                    instructionKind = kind;
                    instructionTitle = title;
                    instruction = text;
                } },
            std::move(images))
        , driver(view)
    {
        history.reset(documentWith(pieces));
        view.resize(900, 700);
        view.setState(std::make_unique<DrawingModule::ProductionPiecesDefaultState>(
            DrawingModule::ProductionPiecesState(&view, &mediator, {}), QStringLiteral("Select / Move / Rotate"),
            static_cast<DrawingModule::LastUsedActions*>(nullptr)));
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
        view.zoomToFit();
        // Zoomed out to half the fit, so that what the tests place beside the pieces is seen.
        const QRectF area(view.drawingArea());
        view.zoomAt(0.5, area.center());
        settle();
        record();
    }

    void record() { bytes = DrawTestCheck::storedEntries(history); }

    void expectEarlierEntriesUnchanged() const { DrawTestCheck::expectEarlierEntriesUnchanged(history, bytes); }

    DrawingModule::ProductionPiecesState& state() const
    {
        return dynamic_cast<DrawingModule::ProductionPiecesState&>(view.state());
    }
    template <class T> T* stateAs() const { return dynamic_cast<T*>(&view.state()); }

    // Installs a state built from the current one.
    template <class T, class... Args> T& install(QString name, Args&&... args)
    {
        view.setState(std::make_unique<T>(state(), std::move(name), std::forward<Args>(args)...));
        settle();
        return *stateAs<T>();
    }

    const Tqn::SketchList::Element& piece(int i) const
    {
        return history.current().productionPieces->elements.at(static_cast<size_t>(i));
    }
    // A point of piece i's own coordinates in layout coordinates.
    Tqn::Point2D onPiece(int i, Tqn::Point2D p) const { return piece(i).transformation.apply(p); }
    size_t steps() const { return history.size(); }
    // A layout point near the view's bottom left corner, away from every piece.
    Tqn::Point2D emptySpot() const { return view.toWorld(QPointF(60.0, view.height() - 60.0)); }

    void click(Tqn::Point2D p)
    {
        driver.mouseMove(p);
        driver.click(p);
        settle();
    }
    // Clicks in turn at points given in piece i's own coordinates.
    void clickOnPiece(int i, std::initializer_list<Tqn::Point2D> points)
    {
        for (Tqn::Point2D p : points)
            click(onPiece(i, p));
    }

    // The state's own painting on a white image of the view's size.
    QImage paintedState() const
    {
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.state().paint(painter);
        return image;
    }

    bool escape()
    {
        std::unique_ptr<Tqn::Shapes2DWidget::State> next;
        const bool handled = state().onEscape(next);
        if (next)
            view.setState(std::move(next));
        return handled;
    }

    DrawingModule::DrawingHistory history;
    int selectionChanges = 0;
    std::unique_ptr<QWidget> input;
    int instructionKind = -1;
    QString instructionTitle;
    QString instruction;
    DrawingModule::ProductionPiecesMediatorImpl mediator;
    Tqn::Shapes2DWidget view;
    Tqn::ViewTestDriver driver;
    std::vector<QByteArray> bytes;
};

} // namespace PiecesViewTest
