#pragma once

// Small helpers shared by the persisted classes of the measurement model.

#include <string>

#include "base/Exceptions.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

// The stored class name of the measurement: the parts it holds (layer, sketch and profile lists,
// the signature) link back to it under this name without knowing its class.
inline constexpr const char* kMeasurementTypeName = "dravik.tracelon8.MsrDataModel";

// Declares such a part's "Parent" link with the measurement's class, which only the type set
// knows; holder names the part in the error of a type set without it.
inline void defineModelParent(Ulv::PersistentWriter& w, const char* holder)
{
    const Ulv::PersistentBaseType* model = w.typeDef().findByName(kMeasurementTypeName);
    if (model == nullptr)
        throw Ulv::OperationNotSupportedException(std::string(holder) + ": no measurement class in the type set");
    w.addField("Parent", model->type());
}

} // namespace TqnSD
