// Archived XML documents come from files: any bytes must load or fail cleanly.

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

// Exercise the value readers on whatever tree came out, iteratively.
void walk(const Tqn::XmlNode* root)
{
    std::vector<const Tqn::XmlNode*> stack { root };
    size_t visited = 0;
    while (!stack.empty() && visited < 10000) {
        const Tqn::XmlNode* n = stack.back();
        stack.pop_back();
        ++visited;
        try {
            (void)Tqn::xmlReadVersion(n);
            Tqn::xmlCheckVersion2(n);
            if (Tqn::xmlFindAttribute(n, "size")) {
                std::vector<std::string> texts;
                Tqn::xmlReadRecordVector32(n, texts);
                std::vector<int32_t> ints;
                Tqn::xmlReadVector(n, ints);
            }
            (void)Tqn::readXmlDouble(n);
        }
        catch (const Tqn::XmlReadError&) {
        }
        try {
            uint8_t id[16];
            Tqn::xmlReadHex16(n, id);
        }
        catch (const Tqn::XmlReadError&) {
        }
        try {
            (void)Tqn::xmlReadBool(n);
            (void)Tqn::xmlReadUInt64(n);
        }
        catch (const Tqn::XmlReadError&) {
        }
        for (const Tqn::XmlNode* c = n->first_node(); c != nullptr; c = c->next_sibling()) {
            if (c->type() == rapidxml::node_element) {
                stack.push_back(c);
            }
        }
    }
}

void load(std::string archived)
{
    try {
        Tqn::XmlArchive archive(std::move(archived));
        walk(&archive.document());
        // What loads must print again.
        (void)archive.print(false);
    }
    catch (const std::exception&) {
        // Every failure is an exception of the documented kinds.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // As archived bytes (the stored form) ...
    load(bytes);
    // ... and as the XML text inside an archive, which the scrambling and
    // compression would otherwise hide from the fuzzer.
    load(Tqn::XmlArchive::save(bytes));
    return 0;
}
