/*
 * Walks the explorer's roots, projects and drawing files in nested loops, parses each file and
 * gathers which of the asked materials it uses. Hits and failures go into one result list in the
 * order they are met, so a failure skips only its own file or root and the search goes on.
 */
#include "workshop/app/DrawingMaterialUsers.h"

#include "sketch/Profile.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/explorer/ExplorerRoots.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <algorithm>
#include <memory>

namespace Workshop {

namespace {

// Adds the material's id to used if it is among ids and not there yet. With ids {A, B}, materials
// met in the order B, C, B leave used as {B}.
void noteMaterial(const std::shared_ptr<Tqn::Material>& material, const std::vector<Tqn::LibraryId>& ids,
    std::vector<Tqn::LibraryId>& used)
{
    // A drawing or piece may have no material; it then adds nothing.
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
    // The null check must come before the loop, which dereferences roots. An empty result
    // therefore also stands for a search that never ran.
    if (kind != LibraryModule::ItemTable::Materials || ids.empty() || roots == nullptr)
        return users;
    const QStringList drawings { QString::fromLatin1(DrawingModule::kDrawingDocumentSuffix) };
    // What could not be searched may use any of the materials: it is named, never passed over
    // as if it used none.
    const auto unread = [&users, &ids](const Workshop::ExplorerPath& path, const QString& reason) {
        users.push_back({ path, ids, false, reason });
    };
    for (const std::unique_ptr<ExplorerModule::ExplorerDatabase>& root : roots->databases()) {
        // A share that is away still lists its drawings from the cache; reading each would only
        // fail one by one.
        if (!QFileInfo(root->rootFolder()).isDir()) {
            unread(root->rootName(), ExplorerModule::ExplorerDatabase::unreachableText(root->rootFolder(), true));
            continue;
        }
        for (const QString& project : root->projects()) {
            for (const ExplorerModule::ExplorerFileRow& file : root->files(project, drawings)) {
                const QByteArray bytes = root->readFile(file.path);
                // Zero bytes never reach the parser, so there is no message to pass on and the
                // reason stays empty.
                if (bytes.isEmpty()) {
                    unread(file.path, QString());
                    continue;
                }
                DrawingModule::DrawingData document;
                const Tqn::Result<void> read = DrawingModule::readDrawingDocument(bytes, &document, nullptr);
                if (!read) {
                    unread(file.path, read.message());
                    continue;
                }
                // Fresh for each file: duplicates are dropped within one drawing, while the same
                // material can be listed again under the next.
                std::vector<Tqn::LibraryId> used;
                for (const DrawingModule::DrawingData::DrawingPtr& drawing : document.drawings)
                    noteMaterial(drawing->sketch->material, ids, used);
                // Pieces carry their own material lookup, by index into the document, and share
                // the list with the drawings above, so a material found in both is listed once.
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
