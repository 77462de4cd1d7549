#pragma once
// The check every Draw test that changes a document through its history can reuse: the
// entries before the change still store to the bytes they stored to before it, so no
// change ever wrote into a part that an earlier snapshot shares.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <vector>

#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/DrawingStorage.h"

namespace DrawTestCheck {

// The stored bytes of every entry, taken before a change.
inline std::vector<QByteArray> storedEntries(const DrawingModule::DrawingHistory& history)
{
    std::vector<QByteArray> out;
    for (const auto& document : history.documents())
        out.push_back(DrawingModule::writeDrawingDocument(document, {}));
    return out;
}

inline void expectEarlierEntriesUnchanged(
    const DrawingModule::DrawingHistory& history, const std::vector<QByteArray>& stored)
{
    ASSERT_LE(stored.size(), history.documents().size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(DrawingModule::writeDrawingDocument(history.documents()[i], {}), stored[i]) << "entry " << i;
    }
}

} // namespace DrawTestCheck
