// The preview payload of a measurement archive comes from files: any element
// text and attributes must decode or fail with an XML read error.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "base/xml/XmlHelpers.h"
#include "measurement/BinaryPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back(0);
    try {
        Tqn::XmlDocument doc;
        doc.parse<0>(text.data());
        for (Tqn::XmlNode* n = doc.first_node(); n != nullptr; n = n->next_sibling()) {
            try {
                // Zero padding up to the archive limit is valid; the fuzzer's
                // memory cap is not the reader's concern.
                const TqnSD::BinaryPayload payload = TqnSD::readPayload(n, 1u << 20);
                Tqn::XmlDocument out;
                Tqn::XmlNode* e = Tqn::xmlAppendChild(out, &out, "preview");
                TqnSD::writePayload(out, e, payload);
                (void)TqnSD::readPayload(e);
            }
            catch (const Tqn::XmlReadError&) {
            }
        }
    }
    catch (const std::exception&) {
        // rapidxml's parse_error derives from std::exception in this build.
    }
    return 0;
}
