#pragma once

// The owning, ordered collection of the countertop links of an older
// measurement. It only lives while such a stream is read: the measurement
// converts the links into library items and drops the list.

#include <cstdint>
#include <vector>

#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrCtLinkObject;
class MsrDataModel;

class MsrCtLinkList : public Ulv::MainPersistable {
public:
    MsrCtLinkList();
    explicit MsrCtLinkList(Ulv::PersistentReader& reader);
    MsrCtLinkList(const MsrCtLinkList&) = delete;
    MsrCtLinkList& operator=(const MsrCtLinkList&) = delete;
    ~MsrCtLinkList() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // Deletes every link and sets the change flag.
    void clear();
    // Takes ownership of link.
    void add(MsrCtLinkObject* link);
    // Indexes, in list order, of the links of the given kind.
    std::vector<int32_t> indexesOfKind(int32_t kind) const;
    // IndexOutOfBoundsException "MsrCtLinkObject::get" outside the list.
    MsrCtLinkObject* get(int32_t index) const;
    int32_t count() const { return m_links.size(); }

    bool isChanged() const { return m_changed; }
    void setChanged(bool v) { m_changed = v; }

    // The measurement that holds the list (not owned); null when none was stored.
    MsrDataModel* model() const { return m_model; }
    void setModel(MsrDataModel* model) { m_model = model; }

private:
    static const Ulv::FieldTable<MsrCtLinkList>& fields();

    Ulv::OwnedList<MsrCtLinkObject> m_links;
    bool m_changed = false;
    MsrDataModel* m_model = nullptr;
};

} // namespace TqnSD
