/*
 * Holds a measurement's signature and moves its texts through the persistence streams. One field
 * table drives defining, reading and writing, with the base class's fields handled ahead of it.
 * The parent is kept as a plain persisted object and cast to the measurement on use, which is how
 * a changed name reaches the measurement's change flag.
 */
#include "measurement/MsrSignature.h"
#include "measurement/PersistHelpers.h"

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrSketch.h"

namespace TqnSD {

// The sketch list is copied deeply, so each signature owns its own; a null list stays null.
MsrSignature::MsrSignature(const MsrSignature& other)
    : MsrObject(other)
    , m_name(other.m_name)
    , m_disclaimer(other.m_disclaimer)
    , m_list(other.m_list ? Ulv::makeOwned<MsrSketchList>(*other.m_list) : Ulv::Owned<MsrSketchList>())
    , m_strokes(other.m_strokes)
{
}

// Only reader storage is taken here (see MsrObject).
MsrSignature::MsrSignature(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    fields().read(reader, *this);
}

MsrSignature::~MsrSignature() = default;

const Ulv::FieldTable<MsrSignature>& MsrSignature::fields()
{
    using S = MsrSignature;
    // Built on the first call and then shared by all signatures. The quoted names are the stored
    // field names, so renaming one breaks the match with existing streams.
    static const auto table
        = Ulv::FieldTable<S>()
              // Declared with the measurement's class, which only the type set knows.
              .custom(
                  { "Parent" }, [](Ulv::PersistentWriter& w) { defineModelParent(w, "MsrSignature"); },
                  [](Ulv::PersistentReader& r, S& s) {
                      s.m_parent = r.readObject("Parent", static_cast<Ulv::Persistable*>(nullptr));
                  },
                  [](Ulv::PersistentWriter& w, const S& s) { w.writeObject("Parent", s.m_parent); })
              .text("Name", &S::m_name, nullptr)
              .text("Disclaimer", &S::m_disclaimer, nullptr)
              // Older streams may deliver a signature sketch list: it is kept, but never
              // written again (streams of this system carry it as null).
              .custom(
                  { "SignatureList" }, [](Ulv::PersistentWriter& w) { w.addField<MsrSketchList>("SignatureList"); },
                  [](Ulv::PersistentReader& r, S& s) {
                      s.m_list = r.readOwned<MsrSketchList>("SignatureList", nullptr);
                  },
                  nullptr);
    return table;
}

void MsrSignature::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrSignature::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

MsrDataModel* MsrSignature::parent() const
{
    // Gives null both when no parent is set and when the stream delivered an object of another
    // class.
    return dynamic_cast<MsrDataModel*>(m_parent);
}

void MsrSignature::setParent(MsrDataModel* model)
{
    m_parent = model;
}

void MsrSignature::markParentChanged()
{
    if (MsrDataModel* model = parent())
        model->markChanged();
}

void MsrSignature::setName(const char16_t* name)
{
    // An equal text returns early, so setting the same name again does not mark the measurement
    // changed.
    if (Ulv::compareWide(m_name, name) == 0)
        return;
    m_name = name;
    markParentChanged();
}

void MsrSignature::setDisclaimer(const char16_t* text)
{
    // Unlike setName, this leaves the measurement's change flag alone.
    m_disclaimer = text;
}

void MsrSignature::setStrokes(std::vector<MsrSignatureStroke> strokes)
{
    m_strokes = std::move(strokes);
}

void MsrSignature::clear()
{
    // Goes through setName so that the comparison there decides whether the measurement is marked;
    // the two steps below test for content themselves.
    setName(nullptr);
    if (!m_disclaimer.isNull()) {
        m_disclaimer.reset();
        markParentChanged();
    }
    if (!m_strokes.empty()) {
        m_strokes.clear();
        markParentChanged();
    }
}

} // namespace TqnSD
