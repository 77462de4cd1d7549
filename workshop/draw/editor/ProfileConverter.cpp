/*
 * Translates between an element's display record and the profile cell of a table: a name to show,
 * id bytes to edit, and a record again from the edited bytes. Going back, the document's registry
 * is asked first and the library only for a profile not yet pooled there.
 */
#include "workshop/draw/editor/ProfileConverter.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>

#include <memory>

#include "sketch/LibraryItemId.h"
#include "sketch/ProfileStyle.h"
#include "workshop/draw/model/DisplayInfoRegistry.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"

namespace DrawingModule {

QString ProfileConverter::columnTitle() const
{
    return QCoreApplication::translate("DrawingModule::DrawingWidget", "Profile");
}

QString ProfileConverter::displayText(const Tqn::SketchContour::DisplayInfoPtr& info) const
{
    if (!info || !info->profile)
        return QString();
    return QString::fromStdString(info->profile->name);
}

QVariant ProfileConverter::editValue(const Tqn::SketchContour::DisplayInfoPtr& info) const
{
    // Empty bytes stand for no profile, and displayInfo turns them back into a null record.
    if (!info || !info->profile)
        return QByteArray();
    return info->profile->id.toByteArray();
}

// Two results must be kept apart: a null record is a valid choice of no profile, while nullopt
// means the value was refused.
std::optional<Tqn::SketchContour::DisplayInfoPtr> ProfileConverter::displayInfo(const QVariant& value)
{
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return Tqn::SketchContour::DisplayInfoPtr();
    // A value that names no profile must not become a profile of the null id.
    constexpr qsizetype kIdBytes = 20;
    if (bytes.size() != kIdBytes)
        return std::nullopt;
    const Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(bytes);
    if (id.item == 0)
        return std::nullopt;
    // A pooled record wins over the library, so the profile keeps the look it already has in this
    // document.
    if (Tqn::SketchContour::DisplayInfoPtr known = m_registry->find(id))
        return known;
    const std::shared_ptr<LibraryModule::LibraryDatabase> database
        = LibraryModule::Module::exists() ? LibraryModule::Module::instance().database() : nullptr;
    if (!database)
        return std::nullopt;
    QColor colour;
    Tqn::ProfileStyle style;
    const Tqn::Profile record = database->itemRecord(id, &colour, &style);
    if (record.id.item == 0)
        return std::nullopt;
    const Tqn::SketchContour::DisplayInfo plain;
    // A library item without a valid colour gets the default colour of a fresh display record.
    const uint32_t rgb = colour.isValid() ? static_cast<uint32_t>(colour.rgb()) : plain.color;
    return m_registry->add(record, rgb, DisplayInfoRegistry::LineStyle { style.lineWidth, style.dashPattern });
}

} // namespace DrawingModule
