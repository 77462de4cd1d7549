#pragma once
// The files of one kind in a slab folder that several workstations use at once, named by a
// 32-bit number as eight lower-case hexadecimal digits and the kind's extension
// ("0000001a.slab"). A hidden counter file per kind (".slab.nextId") gives the number to try
// first; it is only a hint. What claims a number is the rename of a hidden, complete and synced
// temporary onto the numbered name without replacing: exactly one workstation succeeds, and no
// reader ever sees a numbered file that is not whole.

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/Result.h"
#include "workshop/slabs/db/LockedFile.h"
#include "workshop/slabs/db/SlabFields.h"

namespace SlabInventoryModule {

class SequentialIdDir {
public:
    // A new file under its edit lock. Dropped without keep(), the file is removed again, so a
    // slab file and its image file are kept together or not at all.
    class Allocation {
    public:
        Allocation() = default;
        Allocation(Allocation&& other) noexcept;
        Allocation& operator=(Allocation&& other) noexcept;
        Allocation(const Allocation&) = delete;
        Allocation& operator=(const Allocation&) = delete;
        ~Allocation();

        int32_t number() const { return m_number; }
        const LockedFile& file() const { return m_file; }
        // Keeps the file; the handle (and with it the edit lock) stays open.
        void keep() { m_kept = true; }
        // Keeps the file and hands its locked handle on.
        LockedFile release();

    private:
        friend class SequentialIdDir;
        void drop();

        LockedFile m_file;
        int32_t m_number = 0;
        bool m_kept = false;
    };

    // Creates the counter file with "1" when the folder has none, and removes the claim
    // temporaries that killed allocations left behind.
    SequentialIdDir(const QDir& folder, const QString& extension);

    const QDir& folder() const { return m_folder; }
    const QString& extension() const { return m_extension; }

    QFileInfo filePath(int32_t number) const;
    QFileInfo counterFile() const;
    // The number a file name stands for: 0 unless it is eight hexadecimal digits (either case)
    // and the extension, and the number lies in 1 to kMaxFileNumber.
    int32_t fileNumber(const QString& name) const;

    // The number to try first, at least 1 (1 as well when the counter stays busy).
    int32_t readCounter() const;
    // Raises the stored counter to number; never lowers it.
    void writeCounter(int32_t number) const;

    // Claims the next free number for a file holding content.
    Tqn::Result<Allocation> allocate(const QByteArray& content) const;

    // Told the name of each step of an allocation as it is passed ("claim-written",
    // "claimed", "counter-written"): the crash tests stop a process there.
    void setStepObserver(std::function<void(std::string_view)> observer) { m_observer = std::move(observer); }

private:
    void step(std::string_view name) const;
    void removeStaleClaims() const;

    QDir m_folder;
    QString m_extension;
    std::function<void(std::string_view)> m_observer;
};

// The number a file name stands for under the numbered pattern of extension ("0000001a" +
// extension, either case), 0 for any other name or a number outside 1 to kMaxFileNumber.
int32_t numberedFileNumber(const QString& name, const QString& extension);

// The hidden temporaries of allocations in progress: "." + extension + ".<random>.claim".
bool isClaimTemporary(const QString& fileName);

} // namespace SlabInventoryModule
