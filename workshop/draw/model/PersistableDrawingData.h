#pragma once
// The main object of a drawing document's stream: the measurement models as a pointer
// array that does not own them ("MeasurementsPArrayObjOwner", "Measurements") and the
// document's archived XML ("Archive"). Written from borrowed models; read into an owned
// list that the end-of-read step hands out as shared pointers.

#include <memory>
#include <string>
#include <vector>

#include "base/persistence/FieldTable.h"
#include "base/persistence/OwnedList.h"
#include "measurement/MsrDataModel.h"

namespace DrawingModule {

class PersistableDrawingData : public Ulv::MainPersistable {
public:
    PersistableDrawingData() = default;
    explicit PersistableDrawingData(Ulv::PersistentReader& reader);
    ~PersistableDrawingData() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // Completes each model's own read, then hands the models and the archive out.
    void postProcessMain(Ulv::PersistentReader& reader) override;

    // Writing: borrowed (the writer takes non-const slots; it only reads them). Reading:
    // filled by postProcessMain (null for an empty slot).
    std::vector<TqnSD::MsrDataModel*> written;
    std::vector<std::shared_ptr<TqnSD::MsrDataModel>> models;
    std::string archive;

private:
    static const Ulv::FieldTable<PersistableDrawingData>& fields();

    Ulv::OwnedList<TqnSD::MsrDataModel> m_read;
    Ulv::OwnedArray<char> m_archive;
};

} // namespace DrawingModule
