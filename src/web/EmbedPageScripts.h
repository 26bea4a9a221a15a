#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

class EmbedPeer;

// Which embedded page a web view holds.
enum class EmbedPageKind { board, inbox };

// What the app runs in an embedded page besides the dialog bridge: the document-start script
// (colours and the ready signal), the language event, the page background and the files a page
// may be given.
namespace EmbedPageScripts {

// "boardReady" or "inboxReady": the message the document-start script posts once the page drew.
QString readyMessage(EmbedPageKind kind);

// The page background, also behind the page while it is hidden: #111110 dark, #f6f5f2 light.
QColor pageBackground(bool dark);

// Runs in the main frame before the page's scripts. The board's sets the palette's CSS custom
// properties, the root's colour scheme and the root and body backgrounds (again on every change of
// the document until ready, and whenever the app's appearance changes through schemeScript()); the
// inbox's sets only the root background once. Both post true to readyMessage() two animation
// frames after the page's root element (".board-embed-root, .board-embed-msg" or
// ".inbox-embed-root") appears, once per document.
QString documentStartScript(EmbedPageKind kind, bool dark);
// Re-applies the board's palette in a loaded page after the app's appearance changed.
QString schemeScript(bool dark);

// The "quorvane-language" event whose detail is the code itself; empty for a code the pages do
// not know ("zh-Hans", "zh-Hant", "en", "ja", "ko").
QString languageScript(const QString &code);
// Sends the language event to `page` when it is a trusted embedded page of `webBase`.
bool sendLanguage(EmbedPeer &page, const QUrl &webBase, const QString &code);

// The file types a page's file input offers: images only on the inbox, whatever the page asks for
// on the board.
QStringList acceptedFileTypes(EmbedPageKind kind, const QStringList &pageTypes);
// The chosen files a page may be given: on the inbox only those whose content is an image.
QStringList allowedFiles(EmbedPageKind kind, const QStringList &chosen);

}  // namespace EmbedPageScripts
