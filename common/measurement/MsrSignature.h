#pragma once

// The hand-written signature of a measurement with the signer's name and a
// disclaimer text. The strokes travel in the measurement's XML archive; the
// persisted object carries the texts. Older streams may also deliver a
// signature sketch list, which is kept but never written again.

#include <vector>

#include "base/persistence/Owned.h"
#include "measurement/MsrObject.h"
#include "measurement/MsrSignatureStrokes.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrDataModel;
class MsrSketchList;

class MsrSignature : public MsrObject {
public:
    MsrSignature() = default;
    // Copies texts, strokes and the signature list; the parent stays null.
    MsrSignature(const MsrSignature& other);
    MsrSignature& operator=(const MsrSignature&) = delete;
    explicit MsrSignature(Ulv::PersistentReader& reader);
    ~MsrSignature() override;

    // "Parent" is declared as the class registered under the measurement's
    // name (OperationNotSupportedException without).
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Sets the signature name; a different text marks the measurement changed.
    void setName(const char16_t* name) override;
    // Removes name, disclaimer and strokes, marking the measurement changed
    // for each that was there.
    void clear();

    const char16_t* signatureName() const { return m_name; }
    const char16_t* disclaimer() const { return m_disclaimer; }
    void setDisclaimer(const char16_t* text);
    const std::vector<MsrSignatureStroke>& strokes() const { return m_strokes; }
    std::vector<MsrSignatureStroke>& strokes() { return m_strokes; }
    void setStrokes(std::vector<MsrSignatureStroke> strokes);
    const MsrSketchList* signatureList() const { return m_list.get(); }

    MsrDataModel* parent() const;
    void setParent(MsrDataModel* model);

private:
    static const Ulv::FieldTable<MsrSignature>& fields();
    void markParentChanged();

    // The measurement as a persisted object; resolved on use.
    Ulv::Persistable* m_parent = nullptr;
    Ulv::OwnedText m_name;
    Ulv::OwnedText m_disclaimer;
    Ulv::Owned<MsrSketchList> m_list;
    std::vector<MsrSignatureStroke> m_strokes;
};

} // namespace TqnSD
