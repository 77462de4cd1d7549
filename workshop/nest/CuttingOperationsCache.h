#pragma once
// The cutting operations of one open nesting: the ones the user may choose (the no-tool
// operation first, then the library's usable operations) and the nesting's own list, which
// holds every choosable operation and those the nesting's pieces still use. The own list is
// kept in step with the library at every rebuild, so that a piece keeps the tool it was
// planned with: an operation that a piece uses never changes its tool, it only loses its
// library identity (id number 0) when the library's operation changed or went.
//
// The pieces hold the same objects as the own list; "used" means that something besides the
// cache holds one. Operation records never change once built (undo snapshots and painting
// threads share them), so an identity lost is a new record in place of the old one: rebuild
// answers each such pair, and the frame hands the new records to the pieces that hold the
// old ones. The own list keeps library copies ahead of the nesting's own operations, so that
// dropping the nesting's operations never drops a library copy.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sketch/CuttingTool.h"
#include "sketch/Profile.h"
#include "workshop/nesting/model/forward.h"

namespace LibraryModule {
class LibraryDatabase;
}

namespace NestingModule {

// What a rebuild takes from the library: its usable operations in the library's order and,
// per profile that names one, the 20 stored bytes of its operation id.
struct LibraryCuttingData {
    std::vector<Tqn::CuttingOperation> operations;
    std::vector<std::pair<Tqn::LibraryId, QByteArray>> profileOperations;
};

// Reads both in one read session; an absent library gives nothing.
LibraryCuttingData readLibraryCuttingData(LibraryModule::LibraryDatabase* database);

class CuttingOperationsCache {
public:
    // Where a rebuild reads the library; by default the Library module's current database
    // (none while no module exists).
    using LibrarySource = std::function<LibraryCuttingData()>;

    // A record replaced by a rebuild, and the one that takes its place.
    using Replacement = std::pair<Tqn::CuttingOperationPtr, Tqn::CuttingOperationPtr>;

    // The operations of a nesting read from a file (the very objects its pieces hold), empty
    // for a new one; rebuild runs at once.
    explicit CuttingOperationsCache(std::vector<Tqn::CuttingOperationPtr> operations = {}, LibrarySource source = {});
    CuttingOperationsCache(CuttingOperationsCache&& other) noexcept;
    CuttingOperationsCache& operator=(CuttingOperationsCache&& other) noexcept;
    CuttingOperationsCache(const CuttingOperationsCache&) = delete;
    CuttingOperationsCache& operator=(const CuttingOperationsCache&) = delete;
    ~CuttingOperationsCache();

    std::vector<Replacement> rebuild();
    std::vector<Replacement> rebuild(const LibraryCuttingData& library);

    // The no-tool operation, then the library's usable ones.
    const std::vector<Tqn::CuttingOperationPtr>& operations() const { return m_choosable; }
    // Every operation of the nesting, in stored order.
    const std::vector<Tqn::CuttingOperationPtr>& ownOperations() const { return m_own; }
    // The choosable operation of that id; none when there is none.
    Tqn::CuttingOperationPtr find(const Tqn::LibraryId& id) const;
    // The operation the library assigns to the profile; none without one.
    Tqn::CuttingOperationPtr operationForProfile(const Tqn::Profile& profile) const;
    // The own operation of the same id and an equal tool, made as a copy when missing.
    Tqn::CuttingOperationPtr ownOperation(const Tqn::CuttingOperation& operation);
    // The nesting-only operation of that tool (made when missing), renamed to name.
    Tqn::CuttingOperationPtr addOperation(const Tqn::CuttingTool& tool, const std::string& name);
    // Drops the nesting-only operations with a tool, and whatever follows them.
    void dropNestingOperations();

private:
    bool usedElsewhere(const Tqn::CuttingOperationPtr& operation) const;
    // Where a library copy goes: ahead of the first nesting-only operation with a tool.
    size_t libraryInsertPosition() const;

    LibrarySource m_source;
    std::vector<Tqn::CuttingOperationPtr> m_choosable;
    std::map<Tqn::LibraryId, Tqn::CuttingOperationPtr> m_byProfile;
    std::vector<Tqn::CuttingOperationPtr> m_own;
};

} // namespace NestingModule
