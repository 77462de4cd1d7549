#include "workshop/app/DrawingMaterialUsers.h"

#include "sketch/Profile.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/explorer/ExplorerRoots.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <memory>

namespace Workshop {

namespace {

void noteMaterial(const std::shared_ptr<Tqn::Material>& material, const std::vector<Tqn::LibraryId>& ids,
    std::vector<Tqn::LibraryId>& used)
{
    if (!material)
        return;
    const bool wanted = std::find(ids.begin(), ids.end(), material->id) != ids.end();
    if (wanted && std::find(used.begin(), used.end(), material->id) == used.end())
        used.push_back(material->id);
}

} // namespace

std::vector<LibraryModule::ItemUser> drawingsUsingMaterials(
    LibraryModule::ItemTable kind, const std::vector<Tqn::LibraryId>& ids)
{
    std::vector<LibraryModule::ItemUser> users;
    ExplorerModule::ExplorerRoots* roots = ExplorerModule::ExplorerRoots::current();
    if (kind != LibraryModule::ItemTable::Materials || ids.empty() || roots == nullptr)
        return users;
    const QStringList drawings { QString::fromLatin1(DrawingModule::kDrawingDocumentSuffix) };
    for (const std::unique_ptr<ExplorerModule::ExplorerDatabase>& root : roots->databases()) {
        for (const QString& project : root->projects()) {
            for (const ExplorerModule::ExplorerFileRow& file : root->files(project, drawings)) {
                const QByteArray bytes = root->readFile(file.path);
                DrawingModule::DrawingData document;
                if (bytes.isEmpty() || !DrawingModule::readDrawingDocument(bytes, &document, nullptr))
                    continue;
                std::vector<Tqn::LibraryId> used;
                for (const DrawingModule::DrawingData::DrawingPtr& drawing : document.drawings)
                    noteMaterial(drawing->sketch->material, ids, used);
                for (size_t piece = 0; piece < document.productionPieces->elements.size(); ++piece)
                    noteMaterial(DrawingModule::productionPieceMaterial(document, piece), ids, used);
                if (!used.empty())
                    users.push_back({ file.path, std::move(used) });
            }
        }
    }
    return users;
}

} // namespace Workshop
