// The Intel HEX reader beside a bare loop over the same file, in one run:
//   HexLoader_Load     HexLoader::load of a 1,000,000-byte file of 16-byte data records
//   Bare_DecodeDigits  a loop that only decodes the file's hex digits into bytes
// Goal: the reader within 2 x the bare loop.

#include "smartpen/HexLoader.h"

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

namespace {

// 16-byte data records, with extended linear address records at each 64 KB, to about 1 MB.
const QByteArray& hexFile()
{
    static const QByteArray file = [] {
        QByteArray text;
        uint32_t address = 0;
        while (text.size() < 1000000 - 60) {
            if (address % 0x10000 == 0) {
                const uint8_t high = uint8_t(address >> 24);
                const uint8_t low = uint8_t(address >> 16);
                const uint8_t sum = uint8_t(2 + 4 + high + low);
                text += ":02000004" + QByteArray(1, char(high)).toHex().toUpper()
                    + QByteArray(1, char(low)).toHex().toUpper()
                    + QByteArray(1, char(uint8_t(0x100 - sum))).toHex().toUpper() + "\r\n";
            }
            QByteArray data;
            unsigned sum = 16 + ((address >> 8) & 0xFF) + (address & 0xFF);
            for (int i = 0; i < 16; ++i) {
                const char b = char(address + i);
                data.append(b);
                sum += uint8_t(b);
            }
            text += ":10" + QByteArray::number(address & 0xFFFF, 16).rightJustified(4, '0').toUpper() + "00"
                + data.toHex().toUpper() + QByteArray(1, char(uint8_t(0x100 - sum % 256))).toHex().toUpper() + "\r\n";
            address += 16;
        }
        return text + ":00000001FF\r\n";
    }();
    return file;
}

void HexLoader_Load(benchmark::State& state)
{
    const QByteArray& file = hexFile();
    Manager::HexLoader loader;
    for (auto _ : state) {
        if (!loader.load(file).ok())
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(loader.code().count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

int digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void Bare_DecodeDigits(benchmark::State& state)
{
    const QByteArray& file = hexFile();
    std::vector<uint8_t> bytes;
    bytes.reserve(std::size_t(file.size()) / 2);
    for (auto _ : state) {
        bytes.clear();
        const char* p = file.constData();
        const char* end = p + file.size();
        while (p + 1 < end) {
            const int high = digit(p[0]);
            const int low = digit(p[1]);
            if (high < 0 || low < 0) {
                ++p;
                continue;
            }
            bytes.push_back(uint8_t(high << 4 | low));
            p += 2;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

} // namespace

BENCHMARK(HexLoader_Load);
BENCHMARK(Bare_DecodeDigits);
