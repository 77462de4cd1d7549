#pragma once
// "Add leftover": the slab leftovers marked in a nesting file's saw layouts turned back into
// slab records, one tab per leftover prefilled from the slab it was cut from. Each new slab
// shares its source's image file, shows the photograph only around the leftover and has the
// leftover's outline as its working area. A leftover outline that is not one closed, finite
// contour without self-crossing is left out and named. The dialog creates the slabs only when
// its caller asks (createSlabs).

#include <QtCore/QByteArray>
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "sketch/LibraryItemId.h"
#include "sketch/SketchList.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/SlabModule.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace ExplorerModule {
class BrowseFileWidget;
}

namespace SlabInventoryModule {

class EditSlabInfoWidget;
class SlabDatabase;

// The slab a leftover element becomes from its source (the slab its material record names,
// read with its picture): renamed, its Slab Price emptied and Date now, the outline moved onto
// the source's working area as the new working area, no contour, and the picture's outline the
// working area's box grown by a twentieth of its length on every side. Without a source (no
// material record, or an id the database does not know: an empty slab) the outline stays where
// the layout has it.
Tqn::Slab leftoverSlab(Tqn::Slab source, const Tqn::SketchList::Element& element);
// The source slab of the element: none (an empty slab) without a material record.
Tqn::Slab leftoverSource(SlabDatabase& database, const Tqn::SketchList::Element& element);
// Whether the element's outline can become a working area: its first contour is closed, does
// not cross itself and has finite points only.
bool isUsableLeftover(const Tqn::SketchList::Element& element);
// A slab of the stock that the leftover may have become when it was added before.
struct StockedLeftover {
    Tqn::LibraryId id;
    // Its file names the same source slab: the same stone. Otherwise it is a leftover stocked
    // before files named their source, alike in working area, material and name: the same stone
    // or the rest of another slab of that picture (a clone of a bundle), which only the user
    // can tell.
    bool sameSource = false;
};
// The slab of the stock that the same leftover became: one whose file names the same source
// slab, showing the same picture and with the same working area (within a hundredth of a
// millimetre). Failing that, a leftover stocked before files named their source, of that
// picture and working area, without a slab contour, with the leftover's material and name.
// None when the stock holds neither, and for a leftover without source (no material record);
// a slab with a contour of its own and a leftover whose file names another source are never
// returned.
std::optional<StockedLeftover> leftoverInStock(
    SlabDatabase& database, const Tqn::Slab& leftover, const Tqn::LibraryId& source, int32_t imageId);

class AddSlabLeftoverDialog : public QDialog {
    Q_OBJECT
public:
    using FileReader = std::function<QByteArray(const Workshop::ExplorerPath& path)>;

    AddSlabLeftoverDialog(SlabDatabase* database, QWidget* parent = nullptr);
    ~AddSlabLeftoverDialog() override;

    // Creates the slabs of all pages in tab order; a refusal is shown and ends the run. The
    // ids created.
    std::vector<Tqn::LibraryId> createSlabs(SlabDatabase& database);

    // The slab stock the pages read their sources from.
    const OpenedSlabStock& stock() const { return m_stock; }
    ExplorerModule::BrowseFileWidget* browseWidget() const { return m_browse; }
    QStackedWidget* stackedWidget() const { return m_stack; }
    QTabWidget* tabWidget() const { return m_tabs; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* skippedLabel() const { return m_skipped; }
    QPushButton* okButton() const { return m_ok; }
    // The page's slab and its source's image number.
    const Tqn::Slab* pageSlab(int tab) const;
    int32_t pageImageId(int tab) const;
    EditSlabInfoWidget* pageInfoWidget(int tab) const;
    // Reads the chosen file; by default through the explorer's roots.
    void setFileReader(FileReader reader) { m_readFile = std::move(reader); }

public slots:
    void onPathChanged();
    void on_okButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMessage(const QString& text);

    OpenedSlabStock m_stock;
    FileReader m_readFile;
    ExplorerModule::BrowseFileWidget* m_browse;
    QStackedWidget* m_stack;
    QTabWidget* m_tabs;
    QLabel* m_error;
    QLabel* m_skipped;
    QPushButton* m_ok;
};

} // namespace SlabInventoryModule
