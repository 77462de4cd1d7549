/*
 * Gives tools access to the production pieces of the history's current entry, together with a
 * selection, an outlet for instructions and a cache of material images. Reading goes through
 * pieces(), while piece() and pieceSketch() take the list for writing first. The selection lives
 * outside the document, by piece index, as a default flag plus exceptions; clearSelection and
 * selectOnly report to the callback once the new state is complete.
 */
#include "workshop/draw/pieces/ProductionPiecesMediator.h"

#include <QtWidgets/QWidget>

#include <stdexcept>
#include <utility>

#include "sketch/Profile.h"

namespace DrawingModule {

Tqn::Sketch& ProductionPiecesMediator::pieceSketch(int index)
{
    // piece() makes the list writable first, so that detach replaces the sketch pointer in the
    // current entry's list and not in one shared with an earlier entry.
    return Tqn::detach(piece(index).sketch);
}

bool PieceSelection::isSelected(int index) const
{
    const auto it = m_exceptions.constFind(index);
    return it != m_exceptions.constEnd() ? it.value() : m_default;
}

void PieceSelection::set(int index, bool selected)
{
    // An exception is kept only while it differs from the default. With the default true, set(2,
    // false) stores index 2 and set(2, true) removes it again, so hasExceptions tells whether the
    // flags are mixed.
    if (selected == m_default)
        m_exceptions.remove(index);
    else
        m_exceptions.insert(index, selected);
}

void PieceSelection::clear()
{
    m_default = false;
    m_exceptions.clear();
}

void PieceSelection::setDefault(bool selected)
{
    // Selects or deselects everything without knowing how many pieces there are; exceptions to the
    // former default would lose their meaning.
    m_default = selected;
    m_exceptions.clear();
}

ProductionPiecesMediatorImpl::ProductionPiecesMediatorImpl(
    DrawingHistory* history, std::function<void()> selectionChanged, InstructionSink instructionBar, ImageSource images)
    : m_history(history)
    , m_selectionChanged(std::move(selectionChanged))
    , m_instructionBar(std::move(instructionBar))
    , m_images(std::move(images))
{
    // History and callback are required here because later calls use them unchecked; the
    // instruction sink and the image source may be empty.
    if (m_history == nullptr)
        throw std::invalid_argument("ProductionPiecesMediatorImpl: no history");
    if (!m_selectionChanged)
        throw std::invalid_argument("ProductionPiecesMediatorImpl: no selection callback");
}

ProductionPiecesMediatorImpl::~ProductionPiecesMediatorImpl() = default;

const Tqn::SketchList& ProductionPiecesMediatorImpl::pieces() const
{
    return *m_history->current().productionPieces;
}

Tqn::SketchList::Element& ProductionPiecesMediatorImpl::piece(int index)
{
    // Checked against the readable list, so a wrong index throws before anything is taken for
    // writing.
    if (index < 0 || static_cast<size_t>(index) >= pieces().elements.size())
        throw std::out_of_range("ProductionPiecesMediatorImpl::piece: no such piece");
    // The list is shared with the entry before the checkpoint: that entry keeps its own.
    return m_history->currentForCheckpoint().productionPieces.write().elements[static_cast<size_t>(index)];
}

void ProductionPiecesMediatorImpl::checkpoint()
{
    m_history->checkpoint();
}

void ProductionPiecesMediatorImpl::showInstruction(
    const QString& toolName, const QString& text, std::unique_ptr<QWidget> inputWidget)
{
    if (!m_instructionBar)
        return; // the input widget dies with the pointer
    m_instructionBar.setInputWidget(std::move(inputWidget));
    m_instructionBar.show(InstructionSink::Instruction, toolName, text);
}

void ProductionPiecesMediatorImpl::showError(const QString& toolName, const QString& text)
{
    if (!m_instructionBar)
        return;
    // Takes away the input widget of an earlier instruction, which would otherwise remain beside
    // the error.
    m_instructionBar.setInputWidget(nullptr);
    m_instructionBar.show(InstructionSink::Error, toolName, text);
}

const QImage& ProductionPiecesMediatorImpl::materialImage(const Tqn::Material& material)
{
    // The id is the key: materials with equal ids share one image, and the image number of the
    // first one asked for decides which.
    const QByteArray key = material.id.toByteArray();
    auto it = m_materialImages.find(key);
    if (it != m_materialImages.end())
        return it.value();
    // A failed load stays cached as "no texture": no retry while the mediator lives.
    it = m_materialImages.insert(key, QImage());
    if (material.imageId != 0 && m_images)
        it.value() = m_images(material.imageId);
    return it.value();
}

int ProductionPiecesMediatorImpl::selectedPiece() const
{
    // The walk ends at the list's size, so flags for indexes beyond it have no effect. With 1 and
    // 3 selected, found is 1 until 3 ends the search with -1; with everything selected, a list of
    // one piece gives 0.
    const int count = static_cast<int>(pieces().elements.size());
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (!m_selection.isSelected(i))
            continue;
        if (found != -1)
            return -1;
        found = i;
    }
    return found;
}

const Tqn::SketchList::Element& ProductionPiecesMediatorImpl::selectedPieceElement() const
{
    const int index = selectedPiece();
    // None and several selected both end here, so callers test selectedPiece first.
    if (index < 0)
        throw std::logic_error("ProductionPiecesMediatorImpl::selectedPieceElement: no single selected piece");
    return pieces().elements[static_cast<size_t>(index)];
}

bool ProductionPiecesMediatorImpl::isSelected(int index) const
{
    return m_selection.isSelected(index);
}

int ProductionPiecesMediatorImpl::selectionState() const
{
    // Judged by the flags and not by the piece count: after selectOnly(0) the state is
    // SomeSelected even in a list of one piece.
    if (m_selection.hasExceptions())
        return SomeSelected;
    return m_selection.defaultFlag() ? AllSelected : NoneSelected;
}

void ProductionPiecesMediatorImpl::clearSelection()
{
    m_selection.clear();
    m_selectionChanged();
}

void ProductionPiecesMediatorImpl::selectOnly(int index)
{
    // Clearing first sets the default to false, which leaves the given index as the sole
    // exception. The callback runs once, after both steps, and also when the selection was already
    // this one.
    m_selection.clear();
    m_selection.set(index, true);
    m_selectionChanged();
}

} // namespace DrawingModule
