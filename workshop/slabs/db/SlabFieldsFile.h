#pragma once
// The hidden ".slabfields" of a slab folder: the field definitions every workstation's slab
// list and slab form show. It arrives from a share, so it is outside input: ids, type codes and
// names are checked before anything uses them. The open handle of a SlabFieldsFile is its edit
// lock; a save replaces the file whole and moves the lock onto the new one.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

#include "base/Result.h"
#include "workshop/slabs/db/LockedFile.h"
#include "workshop/slabs/db/SlabFields.h"

namespace SlabInventoryModule {

inline constexpr const char* kFieldsFileName = ".slabfields";
// What the slab database shows for a file that does not read, and for a save that fails.
QString cannotReadFieldsText();
QString cannotSaveFieldsText();

// Longest field name a shared file may hold, in UTF-8 bytes.
inline constexpr size_t kMaxFieldNameBytes = 1024;

struct SlabFieldsContent {
    std::vector<SlabField> fields;
    // The id the next field added by the user receives.
    int32_t nextFieldId = kFirstOwnFieldId;

    bool operator==(const SlabFieldsContent& other) const = default;
};

// The archived bytes; a failure says which element or value broke.
Tqn::Result<SlabFieldsContent> parseSlabFields(const QByteArray& archived);
QByteArray printSlabFields(const SlabFieldsContent& content);

class SlabFieldsFile {
public:
    SlabFieldsFile() = default;

    // Opens the folder's file under its edit lock; Busy while another workstation edits it.
    [[nodiscard]] OpenOutcome openForEdit(const QString& path);
    // Creates the file with content unless one exists (the failure then says so and the
    // existing file stays), and keeps it open under its edit lock.
    [[nodiscard]] Tqn::Result<void> create(const QString& path, const SlabFieldsContent& content);
    // The content of a file nobody needs to lock for reading.
    static Tqn::Result<SlabFieldsContent> load(const QString& path);

    const LockedFile& file() const { return m_file; }
    const SlabFieldsContent& content() const { return m_content; }
    const std::vector<SlabField>& fields() const { return m_content.fields; }
    int32_t nextFieldId() const { return m_content.nextFieldId; }

    // Takes the list; each field with kNewFieldId, in list order, receives the next free id.
    // Refused, changing nothing, when the ids would run past kMaxFileNumber.
    [[nodiscard]] Tqn::Result<void> setFields(std::vector<SlabField> fields);
    // Reads the held file; on failure the content stays as it was.
    [[nodiscard]] Tqn::Result<void> read();
    // Replaces the held file whole; the edit lock moves to the new file.
    [[nodiscard]] Tqn::Result<void> write();

    void close() { m_file.close(); }

private:
    LockedFile m_file;
    SlabFieldsContent m_content;
};

} // namespace SlabInventoryModule
