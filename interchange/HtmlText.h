#pragma once
// Text that a format marks as HTML becomes the program's plain text, and back. Nothing in the
// HTML is ever run or fetched: scripts and styles are dropped with their content, pictures and
// links with their tags.
#include <string>
#include <string_view>

namespace norvane::interchange {

// Paragraphs become a blank line, line breaks and block ends a line end; other tags are dropped;
// named and numeric character references are decoded; runs of white space become one blank,
// as a browser shows them (except inside <pre>); a no-break space is a blank that stays. Lines
// carry no blanks at their end, and no more than one blank line stands between paragraphs.
std::string htmlToPlainText(std::string_view html);

// The HTML of plain text that htmlToPlainText turns back into the same text: `<`, `&`, `>` and
// quotes escaped, a blank line a paragraph, a line end `<br/>`, blanks that would collapse as
// `&#160;`. The result is also well-formed XML (XHTML), for the XML formats.
std::string plainTextToHtml(std::string_view text);

} // namespace norvane::interchange
