#include "measurement/MsrSignature.h"

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrSketch.h"

namespace TqnSD {

MsrSignature::MsrSignature(const MsrSignature& other)
    : MsrObject(other)
    , m_name(Ulv::wcsdup(other.m_name))
    , m_disclaimer(Ulv::wcsdup(other.m_disclaimer))
    , m_list(other.m_list ? new MsrSketchList(*other.m_list) : nullptr)
    , m_strokes(other.m_strokes)
{
}

// Only reader storage is taken here (see MsrObject).
MsrSignature::MsrSignature(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    m_parent = reader.readObject("Parent", static_cast<Ulv::Persistable*>(nullptr));
    m_name = reader.readString("Name", nullptr);
    m_disclaimer = reader.readString("Disclaimer", nullptr);
    m_list = reader.readOwnedObject<MsrSketchList>("SignatureList", nullptr);
}

MsrSignature::~MsrSignature()
{
    delete[] m_name;
    delete[] m_disclaimer;
    delete m_list;
}

void MsrSignature::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    const Ulv::PersistentBaseType* model = writer.typeDef().findByName(MsrLayerOwner::kModelTypeName);
    if (model == nullptr)
        throw Ulv::OperationNotSupportedException("MsrSignature: no measurement class in the type set");
    writer.addField("Parent", model->type());
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("Disclaimer");
    writer.addField<MsrSketchList>("SignatureList");
}

// "SignatureList" is declared but not written: streams of this system carry
// it as null.
void MsrSignature::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    writer.writeObject("Parent", m_parent);
    writer.writeString("Name", m_name);
    writer.writeString("Disclaimer", m_disclaimer);
}

MsrDataModel* MsrSignature::parent() const
{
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
    if (Ulv::compareWide(m_name, name) == 0)
        return;
    char16_t* copy = Ulv::wcsdup(name);
    delete[] m_name;
    m_name = copy;
    markParentChanged();
}

void MsrSignature::setDisclaimer(const char16_t* text)
{
    char16_t* copy = Ulv::wcsdup(text);
    delete[] m_disclaimer;
    m_disclaimer = copy;
}

void MsrSignature::setStrokes(std::vector<MsrSignatureStroke> strokes)
{
    m_strokes = std::move(strokes);
}

void MsrSignature::clear()
{
    setName(nullptr);
    if (m_disclaimer) {
        delete[] m_disclaimer;
        m_disclaimer = nullptr;
        markParentChanged();
    }
    if (!m_strokes.empty()) {
        m_strokes.clear();
        markParentChanged();
    }
}

} // namespace TqnSD
