#pragma once
// Where DXF text goes. The writer does its own buffering and hands over large
// chunks; an output only has to store them and say whether that worked.

#include <cstddef>
#include <memory>
#include <string>

#include <QtCore/QString>

namespace Tqn {

class AtomicFile;

class DxfOutput {
public:
    virtual ~DxfOutput() = default;
    virtual bool isOpen() const = 0;
    virtual bool write(const char* data, size_t size) = 0;
    virtual bool flush() = 0;
    // Ends the output; true when everything written is stored.
    virtual bool close() = 0;
};

// Collects the text in memory.
class DxfStringOutput final : public DxfOutput {
public:
    bool isOpen() const override { return m_open; }
    bool write(const char* data, size_t size) override;
    bool flush() override { return m_open; }
    bool close() override;

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    bool m_open = true;
};

// Writes a file beside the target and renames it over the target on close
// (AtomicFile), so a failed or killed export never leaves a half-written file
// in its place.
class DxfFileOutput final : public DxfOutput {
public:
    explicit DxfFileOutput(const QString& path);
    ~DxfFileOutput() override;
    DxfFileOutput(const DxfFileOutput&) = delete;
    DxfFileOutput& operator=(const DxfFileOutput&) = delete;

    bool isOpen() const override;
    bool write(const char* data, size_t size) override;
    bool flush() override;
    // Commits the file; an output that received no byte leaves an empty file.
    bool close() override;
    // Drops what was written; the target stays as it was.
    void discard();

    QString errorString() const;

private:
    std::unique_ptr<AtomicFile> m_file;
    bool m_failed = false;
};

} // namespace Tqn
