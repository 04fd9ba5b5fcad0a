// HTML from other tools becomes plain text: what a reader sees in a browser, never anything run.
#include "interchange/HtmlText.h"

#include <gtest/gtest.h>

#include <string>

using norvane::interchange::htmlToPlainText;
using norvane::interchange::plainTextToHtml;

namespace {

struct Case {
    const char* html;
    const char* text;
};

class HtmlToPlainText : public testing::TestWithParam<Case> {};

TEST_P(HtmlToPlainText, ShowsWhatABrowserShows)
{
    EXPECT_EQ(htmlToPlainText(GetParam().html), GetParam().text) << GetParam().html;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlToPlainText,
    testing::Values(
        Case{"plain words", "plain words"},
        Case{"<p>First</p><p>Second</p>", "First\n\nSecond"},
        Case{"one<br>two<br/>three<BR />four", "one\ntwo\nthree\nfour"},
        Case{"a<br><br>b", "a\n\nb"},
        Case{"  lots \n of\t\tspace  ", "lots of space"},
        Case{"<div>row 1</div><div>row 2</div>", "row 1\nrow 2"},
        Case{"<ul><li>x</li><li>y</li></ul>after", "x\ny\n\nafter"},
        Case{"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
        Case{"<b>bold</b> and <span style=\"x>y\">span</span>", "bold and span"},
        // Character references: named, decimal, hex, unknown, no semicolon, out of range.
        Case{"&lt;b&gt; &amp; &quot;q&quot; &apos;", "<b> & \"q\" '"},
        Case{"caf&eacute; &Eacute;t&eacute; &rarr; &euro;", "caf\u00e9 \u00c9t\u00e9 \u2192 \u20ac"},
        Case{"&#65;&#x42;&#X43; &#x1F600;", "ABC \U0001F600"},
        Case{"&bogus; &amp AT&T", "&bogus; &amp AT&T"},
        Case{"&#0; &#xD800; &#x110000;", "\ufffd \ufffd \ufffd"},
        Case{"a&nbsp;&nbsp;b", "a  b"},
        // Decoded text is never read as a tag again.
        Case{"&lt;script&gt;alert(1)&lt;/script&gt;", "<script>alert(1)</script>"},
        // Scripts and styles go with their content; comments and declarations too.
        Case{"a<script>document.write('<p>x</p>')</script>b", "ab"},
        Case{"a<SCRIPT type='x'>if (a</b) {}</SCRIPT >b", "ab"},
        Case{"<style>p { color: red }</style>shown", "shown"},
        Case{"a<script>never closed", "a"},
        Case{"<!-- <p>hidden</p> -->seen<!DOCTYPE html><?xml x?>", "seen"},
        // A '<' that starts no tag stays.
        Case{"1 < 2 and 3 <= 4", "1 < 2 and 3 <= 4"},
        Case{"<pre>  keep\n    this</pre>next", "  keep\n    this\n\nnext"},
        Case{"<p>&nbsp;</p><p>text&nbsp;</p><p></p>", "text"},
        Case{"\u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439<br>\u4f60\u597d", "\u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439\n\u4f60\u597d"},
        Case{"<img src=\"x.png\" alt=\"a picture\">", ""},
        Case{"cut <b", "cut"}));

// What the writers put out comes back as the same text, whatever characters it holds.
TEST(PlainTextToHtml, ComesBackTheSame)
{
    for (const std::string text :
         {"plain", "a < b & c > d \"quoted\"", "line one\nline two", "para one\n\npara two\nline", "two  blanks",
          "  leading blanks", "tab\there", "<p>not a tag</p> &amp; not a reference", "caf\u00e9 \u4f60\u597d",
          "Refer to the exhibit.\n\nWhich two? Choose two."}) {
        const std::string html = plainTextToHtml(text);
        EXPECT_EQ(htmlToPlainText(html), text) << html;
    }
}

TEST(PlainTextToHtml, WritesParagraphsAndBreaks)
{
    EXPECT_EQ(plainTextToHtml("a\nb"), "a<br/>b");
    EXPECT_EQ(plainTextToHtml("a\n\nb & c"), "<p>a</p><p>b &amp; c</p>");
}

} // namespace
