// The stream of a drawing document declares, writes and reads the same fields, models
// included.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "DrawModelSamples.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/PersistableDrawingData.h"

namespace {
namespace drawing_field_audit_test {

// Writes a document holding one model twice plus archive bytes, reads it back from the same
// buffer, and compares the field audits of both passes. The writer's audit collects fields
// declared but not written; the reader's has one set for absent and one for unread fields. All
// three must be empty once narrowed to this module's own names, after which the content itself is
// checked.
TEST(DrawingFieldAudit, EveryFieldIsWrittenAndReadBack)
{
    const auto model = DrawSamples::floorAndWall(u"Audited");
    DrawingModule::PersistableDrawingData main;
    // Both slots hold raw pointers to the same object, so the model must outlive the write.
    main.written = { model.get(), model.get() };
    main.archive = "archived bytes";
    std::set<std::string> unwritten;
    Tqn::ByteArrayWriter sink;
    {
        DrawingModule::DataDef types;
        Ulv::PersistentWriter writer(types, sink);
        writer.setFieldAudit(&unwritten);
        ASSERT_TRUE(writer.writeMainObject(main)) << (writer.getErrorText() ? writer.getErrorText() : "");
    }
    Ulv::FieldAudit read;
    DrawingModule::DataDef types;
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::PersistentReader reader(types, source);
    reader.setFieldAudit(&read);
    std::unique_ptr<Ulv::MainPersistable> back(reader.readMainObject());
    ASSERT_TRUE(back) << (reader.getErrorText() ? reader.getErrorText() : "");
    // The models' own fields are the measurement library's audit; ours must balance.
    const auto ours = [](const std::set<std::string>& names) {
        std::set<std::string> out;
        for (const std::string& n : names) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test that stops at the first position.
            if (n.rfind("dravik.corvane.", 0) == 0)
                out.insert(n);
        }
        return out;
    };
    EXPECT_EQ(ours(unwritten), std::set<std::string>());
    EXPECT_EQ(ours(read.absent), std::set<std::string>());
    EXPECT_EQ(ours(read.unread), std::set<std::string>());
    // The reader returns the base type; the cast proves that the main object came back as its own
    // class.
    auto* document = dynamic_cast<DrawingModule::PersistableDrawingData*>(back.get());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->archive, "archived bytes");
    // One model named twice is one model, kept in its first slot.
    ASSERT_EQ(document->models.size(), 2u);
    ASSERT_NE(document->models[0], nullptr);
    EXPECT_EQ(QString::fromUtf16(document->models[0]->name()), QString("Audited"));
}

} // namespace drawing_field_audit_test
} // namespace
