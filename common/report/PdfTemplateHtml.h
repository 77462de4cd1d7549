#pragma once
// A report page written as HTML becomes a template of one overview page: every tag
// "<Tracelon Name=... PosX=... PosY=... Width=... Height=...>" becomes a sketch or door item,
// and the rest of the HTML one information block over the whole page whose merge fields the
// generator fills. This is the model half: it reports what went wrong as a title and a text,
// and the program's own message box shows them.

#include <cstdint>
#include <memory>
#include <optional>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "report/forward.h"

namespace Tqn {

class PdfTemplateHtml {
public:
    // A page is a few kilobytes; anything near this bound is no report page.
    static constexpr qint64 kMaxFileBytes = 4LL * 1024 * 1024;

    // Why the last operation failed: a title and a text for the user, and the tag it was
    // about (empty when it was about the file).
    struct Message {
        QString title;
        QString text;
        QString tag;
    };

    // Adds one page to the template: true when it was added. An empty text adds nothing and
    // reports nothing; a refused tag or a file that cannot be read adds nothing and leaves
    // its message. The paper settings become 0 once a text was read.
    bool importHtml(const QString& path, PdfTemplate& target);
    // The whole text of the file (decoded as decodeHtml), the default page for an empty
    // path, or an empty text after a failure (with its message).
    QString readHtml(const QString& path);
    // A sketch or door item from one tag, "<Tracelon " to ">" inclusive; null after a
    // refused tag (with its message). A text of another shape is the caller's fault:
    // Ulv::IllegalArgumentException "PdfTemplateHtml::createTqnItem".
    std::unique_ptr<PdfItem> createTqnItem(const QString& tag);
    // Cuts every tag out of the text into an item at the end of the page, in their order.
    // False at the first refused tag, and for a tag that has no ">" after it.
    bool extractItems(QString& html, PdfPage& page);
    // The information block over the whole page holding the text.
    static void addInfoItem(const QString& html, PdfPage& page);
    // A decimal integer of 0 or more; false (with its message) for anything else.
    bool parseNumber(const QString& value, int32_t& target, const QString& tag);

    // The built-in page, its labels translated.
    static QString defaultPage();
    // A byte order mark, else a "charset" in the first kilobyte of the page, else UTF-8
    // when the bytes are valid UTF-8, else Windows-1252.
    static QString decodeHtml(const QByteArray& bytes);

    const std::optional<Message>& message() const { return m_message; }

private:
    void refuse(const QString& title, const QString& text, const QString& tag);

    std::optional<Message> m_message;
};

} // namespace Tqn
