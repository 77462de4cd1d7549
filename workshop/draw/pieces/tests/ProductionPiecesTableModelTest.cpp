// The pieces table model: rows from the document and its warnings, the roles of each column,
// edits that only become requests, and names shown as typed in tool tips.

#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <memory>
#include <string>

#include "sketch/Profile.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/draw/pieces/ProductionPiecesTableModel.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"

namespace {
namespace production_pieces_table_model_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::ProductionPiecesTableModel;
using DrawingModule::ProductionPiecesWarnings;
using namespace PieceTestDocuments;
using Model = ProductionPiecesTableModel;

// Three pieces: "Piece" used with a material, "<b>Top</b>" of no drawing (a warning) and unused,
// "Piece 2" used without material.
struct Fixture {
    Fixture()
    {
        // Row 0 comes from this reset. The two createPiece() calls append rows 1 and 2, and the
        // tests address the pieces by these numbers.
        resetWithPieces(history, 1);
        createPiece(history, -1, "<b>Top</b>");
        createPiece(history, 0);
        history.modify([](DrawingData& d) {
            auto& pieces = d.productionPieces.write();
            auto material = std::make_shared<Tqn::Material>();
            material->id.library.fill(9);
            material->id.item = 12;
            // The angle brackets are there for the tool tip test, which checks that they arrive
            // escaped.
            material->name = "Nero <Assoluto>";
            pieces.mutableSketch(0).material = material;
            // Clearing the flags makes row 1 the unused piece, whose check box starts unchecked.
            pieces.elements[1].flags = 0;
            return true;
        });
        // The warnings must be computed before setPieces(), which takes the rows' warning texts
        // from them.
        warnings.update(history.current(), [](int) { return true; });
        model.setPieces(*history.current().productionPieces, warnings);
    }
    QModelIndex at(int row, int column) const { return model.index(row, column); }

    DrawingHistory history;
    ProductionPiecesWarnings warnings;
    Model model;
    // Declared after the model because it is built on the model's address, and so destroyed before
    // it. It already exists when the constructor's body runs, so the first setPieces() is watched
    // too. In Fatal mode a breach of the item model contract ends the program.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST(ProductionPiecesTableModel, rowsAndColumns)
{
    Fixture f;
    ASSERT_EQ(f.model.rowCount(), 3);
    EXPECT_EQ(f.model.columnCount(), 4);
    EXPECT_EQ(f.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Use"));
    EXPECT_EQ(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(f.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Material"));
    // The fourth column holds the remove icon and has no title, so its header value is invalid
    // rather than empty text.
    EXPECT_FALSE(f.model.headerData(3, Qt::Horizontal).isValid());
    EXPECT_EQ(f.model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 129);
    EXPECT_FALSE(f.model.headerData(0, Qt::Vertical).isValid());

    EXPECT_EQ(f.model.data(f.at(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(f.model.data(f.at(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The use column answers through the check state role only; a display value would put text
    // beside the box.
    EXPECT_FALSE(f.model.data(f.at(0, 0), Qt::DisplayRole).isValid());
    EXPECT_EQ(f.model.data(f.at(2, 1)).toString(), QStringLiteral("Piece 2"));
    EXPECT_EQ(f.model.data(f.at(2, 1), Qt::EditRole).toString(), QStringLiteral("Piece 2"));

    EXPECT_EQ(f.model.data(f.at(0, 2)).toString(), QStringLiteral("Nero <Assoluto>"));
    // For the material column the edit value is a byte array that identifies the material, not its
    // name. A piece without material gives an empty array, an empty name and no tool tip, as row 2
    // shows.
    EXPECT_EQ(f.model.data(f.at(0, 2), Qt::EditRole).toByteArray().size(), 20);
    EXPECT_TRUE(f.model.data(f.at(2, 2)).toString().isEmpty());
    EXPECT_TRUE(f.model.data(f.at(2, 2), Qt::EditRole).toByteArray().isEmpty());
    EXPECT_FALSE(f.model.data(f.at(2, 2), Qt::ToolTipRole).isValid());

    EXPECT_FALSE(qvariant_cast<QIcon>(f.model.data(f.at(0, 3), Qt::DecorationRole)).isNull());
    EXPECT_FALSE(f.model.data(f.at(0, 3), Qt::DisplayRole).isValid());
    // Column 4 lies outside the four columns, so the index is invalid and data() has to answer
    // with an invalid value.
    EXPECT_FALSE(f.model.data(f.at(0, 4)).isValid());

    // The check box column is checkable but not editable, name and material are editable, and the
    // remove column can only be selected and clicked.
    EXPECT_EQ(f.model.flags(f.at(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    EXPECT_EQ(f.model.flags(f.at(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    EXPECT_EQ(f.model.flags(f.at(0, 2)), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    EXPECT_EQ(f.model.flags(f.at(0, 3)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

TEST(ProductionPiecesTableModel, warningsShowAsIconAndEscapedToolTip)
{
    Fixture f;
    EXPECT_FALSE(f.model.data(f.at(0, 1), Qt::DecorationRole).isValid());
    EXPECT_FALSE(f.model.data(f.at(0, 1), Qt::ToolTipRole).isValid());
    // The warning icon is a pixmap of fixed size, while the remove column delivers a QIcon, so the
    // two need different casts.
    const QPixmap icon = qvariant_cast<QPixmap>(f.model.data(f.at(1, 1), Qt::DecorationRole));
    EXPECT_EQ(icon.size(), QSize(16, 16));
    // The row keeps the warning with the name as typed. Escaping happens only on the way to the
    // tool tip.
    EXPECT_EQ(f.model.rows()[1].warnings, QStringLiteral("No drawing related to production piece \"<b>Top</b>\"."));
    const QString tip = f.model.data(f.at(1, 1), Qt::ToolTipRole).toString();
    // Qt shows a tool tip as rich text when it looks like markup. Unescaped, the name would appear
    // as a bold "Top" without its brackets.
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;Top&lt;/b&gt;"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("<b>"))) << tip.toStdString();
    EXPECT_TRUE(f.model.data(f.at(0, 2), Qt::ToolTipRole).toString().contains(QStringLiteral("&lt;Assoluto&gt;")));
}

TEST(ProductionPiecesTableModel, renameRequests)
{
    struct Case {
        const char* typed;
        int emitted; // 0: nothing
        const char* sent;
    };
    // Input is trimmed before it is judged. Three blanks become an empty name and " Piece 2 "
    // becomes the present name, so neither sends anything. "  Vanity " is sent as "Vanity", and
    // "piece 2" counts as a new name because case matters.
    const Case cases[] = {
        { "   ", 0, "" },
        { " Piece 2 ", 0, "" },
        { "  Vanity ", 1, "Vanity" },
        { "piece 2", 1, "piece 2" },
    };
    for (const Case& c : cases) {
        // A new fixture for each case starts the spy at zero and the row at "Piece 2".
        Fixture f;
        QSignalSpy spy(&f.model, &Model::renamePiece);
        // setData() returns false even when a rename is requested, because the model itself has
        // not changed.
        EXPECT_FALSE(f.model.setData(f.at(2, 1), QString::fromUtf8(c.typed)));
        ASSERT_EQ(spy.count(), c.emitted) << c.typed;
        if (c.emitted == 1) {
            EXPECT_EQ(spy[0][0].toInt(), 2);
            EXPECT_EQ(spy[0][1].toString(), QString::fromUtf8(c.sent));
        }
        EXPECT_EQ(f.model.data(f.at(2, 1)).toString(), QStringLiteral("Piece 2")); // rows never change here
    }
}

TEST(ProductionPiecesTableModel, materialUseAndRemoveRequests)
{
    Fixture f;
    QSignalSpy material(&f.model, &Model::setMaterial);
    QSignalSpy use(&f.model, &Model::usePiece);
    QSignalSpy remove(&f.model, &Model::removePiece);

    const QByteArray current = f.model.data(f.at(0, 2), Qt::EditRole).toByteArray();
    // Three inputs that look alike are told apart: the present material's bytes change nothing, an
    // invalid variant is ignored, and an empty but valid byte array asks for the material to be
    // taken away.
    EXPECT_FALSE(f.model.setData(f.at(0, 2), current));
    EXPECT_FALSE(f.model.setData(f.at(0, 2), QVariant()));
    EXPECT_EQ(material.count(), 0);
    EXPECT_FALSE(f.model.setData(f.at(0, 2), QByteArray()));
    ASSERT_EQ(material.count(), 1);
    EXPECT_TRUE(material[0][1].toByteArray().isEmpty());

    // Ticking returns true although the row stays as it was; the check state read back below is
    // still unchecked. The new state appears only when the owner changes the document and calls
    // setPieces() again.
    EXPECT_TRUE(f.model.setData(f.at(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(f.model.setData(f.at(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(use.count(), 2);
    EXPECT_EQ(use[0][0].toInt(), 1);
    EXPECT_TRUE(use[0][1].toBool());
    EXPECT_FALSE(use[1][1].toBool());
    EXPECT_EQ(f.model.data(f.at(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The use column accepts the check state role alone, and the remove column accepts no edits.
    EXPECT_FALSE(f.model.setData(f.at(0, 0), true, Qt::EditRole));
    EXPECT_FALSE(f.model.setData(f.at(0, 3), true, Qt::EditRole));

    // Clicks in the first three columns must not remove the piece, nor may a click that hits no
    // cell, which arrives as an invalid index. Only column 3 sends the request, with the row as
    // the piece's index.
    for (int column = 0; column < 3; ++column)
        f.model.onClicked(f.at(1, column));
    f.model.onClicked(QModelIndex());
    EXPECT_EQ(remove.count(), 0);
    f.model.onClicked(f.at(1, 3));
    ASSERT_EQ(remove.count(), 1);
    EXPECT_EQ(remove[0][0].toInt(), 1);
}

TEST(ProductionPiecesTableModel, setPiecesResetsTheRows)
{
    Fixture f;
    QSignalSpy reset(&f.model, &Model::modelReset);
    f.history.modify([](DrawingData& d) {
        // Removing piece 1 moves "Piece 2" from row 2 to row 1, where it is looked up below.
        d.removeProductionPiece(1);
        return true;
    });
    f.warnings.update(f.history.current(), [](int) { return false; });
    f.model.setPieces(*f.history.current().productionPieces, f.warnings);
    // One setPieces() call means one model reset, which makes views discard their old indexes.
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(f.model.rowCount(), 2);
    EXPECT_EQ(f.model.data(f.at(1, 1)).toString(), QStringLiteral("Piece 2"));
    // The warnings still describe two pieces here; the number of rows follows the list that is
    // passed in.
    f.model.setPieces(Tqn::SketchList(), f.warnings);
    EXPECT_EQ(f.model.rowCount(), 0);
}

} // namespace production_pieces_table_model_test
} // namespace
