/*
 * Checks how an incremental HTTP answer parser decides that an answer is whole, broken or too big.
 * The tests build raw answer text in memory, hand it in pieces to Add() and compare the returned
 * state, then read Body() once the answer is Complete. Where input stops early, Closed() gives the
 * final verdict. The two static helpers, one for the end of the root element and one for the
 * length header, are also tested directly on plain strings.
 */
#include "device_protocol/httpanswer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>

using NETSDK::CHttpAnswer;
using State = CHttpAnswer::State;

namespace {

std::string Answer(const std::string &body, bool withLength = true)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"
        + (withLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : std::string()) + "\r\n"
        + body;
}

const std::string kBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<code>0</code>\n</root>\n";

// Fed one byte at a time, the answer is whole exactly at its last byte.
void ExpectWholeAtTheEnd(const std::string &text, const std::string &body, size_t wholeAt)
{
    // The 4096-byte buffer is larger than the texts passed here, so a size limit cannot end the
    // run before the expected byte.
    CHttpAnswer answer(4096);
    for (size_t i = 0; i < text.size(); ++i) {
        const State state = answer.Add(&text[i], 1);
        // wholeAt is a count of bytes, not an index: with wholeAt 100, the bytes at index 0 to 98
        // must leave the answer Partial and the one at index 99 must complete it.
        if (i + 1 < wholeAt)
            ASSERT_EQ(state, State::Partial) << "byte " << i;
        else
            ASSERT_EQ(state, State::Complete) << "byte " << i;
        if (state == State::Complete)
            break;
    }
    EXPECT_EQ(answer.Body(), body);
}

} // namespace

TEST(HttpAnswer, WholeOnlyWhenItsLastByteIsIn)
{
    const std::string withLength = Answer(kBody);
    ExpectWholeAtTheEnd(withLength, kBody, withLength.size());
    // Without a length, the end of the root element ends the answer.
    const std::string noLength = Answer(kBody, false);
    // kBody ends in a newline after its closing tag. The answer is already whole at the '>', so
    // the newline is neither awaited nor part of the body, hence one byte less.
    ExpectWholeAtTheEnd(noLength, kBody.substr(0, kBody.size() - 1), noLength.size() - 1);
    // Percent-encoded, as the authentication answers come.
    const std::string encoded = QByteArray::fromStdString(kBody).toPercentEncoding().toStdString();
    const std::string noLengthEncoded = Answer(encoded, false);
    // The same trailing newline is "%0A" once encoded, so three bytes are left off. The body is
    // returned still encoded.
    ExpectWholeAtTheEnd(noLengthEncoded, encoded.substr(0, encoded.size() - 3), noLengthEncoded.size() - 3);
}

TEST(HttpAnswer, LengthGovernsOverWhatFollows)
{
    CHttpAnswer answer(4096);
    // The announced length is 7, the size of "<root/>". The second status line arrives in the same
    // Add() and must not leak into the body.
    const std::string text = Answer("<root/>") + "HTTP/1.1 200 OK\r\n";
    EXPECT_EQ(answer.Add(text.data(), text.size()), State::Complete);
    EXPECT_EQ(answer.Body(), "<root/>");
    EXPECT_EQ(answer.ContentLength(), 7);
}

TEST(HttpAnswer, RootEnd)
{
    // The cases turn on nesting depth, on exact tag names and on what is not a tag: a '>' inside a
    // quoted attribute or a root inside a comment does not count.
    const struct
    {
        const char *text;
        bool ended;
    } cases[] = {
        { "<?xml version=\"1.0\"?>", false },
        { "<?xml version=\"1.0\"?><root>", false },
        { "<?xml version=\"1.0\"?><root/>", true },
        { "<root a='>'><x/></root>", true },
        { "<root><root></root>", false }, // the inner one closed
        { "<root><root></root></root>", true },
        { "<!-- <root/> --><root><code>0</code></root", false },
        { "<!-- <root/> --><root><code>0</code></root >", true },
        { "<root><rootx></rootx>", false },
        { "no xml", false },
        { "", false },
        { "<", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CHttpAnswer::RootEnded(c.text), c.ended) << c.text;
}

TEST(HttpAnswer, Limits)
{
    // More than the buffer, announced or sent, is a failure, never a cut success.
    const std::string big = Answer(std::string(5000, 'x'));
    CHttpAnswer announced(4096);
    // The first 200 bytes hold the full header and only a small part of the body. The announced
    // 5000 alone is enough to refuse it.
    EXPECT_EQ(announced.Add(big.data(), 200), State::Oversized);
    CHttpAnswer unannounced(4096);
    const std::string noLength = Answer("<root>" + std::string(5000, 'x') + "</root>", false);
    State state = State::Partial;
    // Each chunk is at most what Room() allows, so the caller never offers more than the parser
    // says it can take. The loop stops at the first state other than Partial.
    for (size_t at = 0; at < noLength.size() && state == State::Partial; at += 1000)
        state = unannounced.Add(noLength.data() + at, std::min<size_t>(unannounced.Room(), 1000));
    EXPECT_EQ(state, State::Oversized);
    CHttpAnswer bodyLimit(4096, 10);
    const std::string overLimit = Answer("<root>xx</root>");
    // The body limit of 10 is separate from the buffer size. Only 10 of the 15 body bytes are
    // sent, so the refusal comes from the announced length.
    EXPECT_EQ(bodyLimit.Add(overLimit.data(), overLimit.size() - 5), State::Oversized);

    // A closed connection ends only an answer that gave no length.
    CHttpAnswer open(4096);
    const std::string cut = Answer("<root></root>");
    open.Add(cut.data(), cut.size() - 3);
    EXPECT_EQ(open.Closed(), State::Broken);
    // Without a length, a close ends the answer only when its body opened no markup.
    const std::string xml = "<?xml version=\"1.0\"?><root><code>0</code></root>";
    const std::string encoded = QByteArray::fromStdString(xml).toPercentEncoding().toStdString();
    for (const std::string &body : { xml, encoded }) {
        const std::string lengthless = Answer(body, false);
        const size_t head = lengthless.size() - body.size();
        // Each cut gets a fresh parser. The shortest leaves just "<", or "%" in the encoded form,
        // and even that counts as opened markup.
        for (size_t bytes = 1; bytes < body.size(); ++bytes) {
            SCOPED_TRACE(body.substr(0, bytes));
            CHttpAnswer answer(4096);
            ASSERT_EQ(answer.Add(lengthless.data(), head + bytes), State::Partial);
            EXPECT_EQ(answer.Closed(), State::Broken);
        }
    }
    CHttpAnswer unsized(4096);
    const std::string plain = Answer("plain text", false);
    unsized.Add(plain.data(), plain.size());
    EXPECT_EQ(unsized.Closed(), State::Complete);
    EXPECT_EQ(unsized.Body(), "plain text");
}

TEST(HttpAnswer, ContentLengthHeader)
{
    // The header name is matched without regard to case, and blanks around the number are ignored.
    EXPECT_EQ(CHttpAnswer::ParseContentLength("HTTP/1.1 200 OK\r\ncontent-LENGTH:  12 "), 12);
    // The whole name must match, not just its end. -1 means that no length was given.
    EXPECT_EQ(CHttpAnswer::ParseContentLength("HTTP/1.1 200 OK\r\nX-Content-Length: 12"), -1);
    EXPECT_EQ(CHttpAnswer::ParseContentLength("HTTP/1.1 200 OK"), -1);
    // -2 means that a length is present but unusable: trailing characters, a negative number, or a
    // value too large for 64 bits.
    EXPECT_EQ(CHttpAnswer::ParseContentLength("HTTP/1.1 200 OK\r\nContent-Length: 1x"), -2);
    EXPECT_EQ(CHttpAnswer::ParseContentLength("HTTP/1.1 200 OK\r\nContent-Length: -5"), -2);
    EXPECT_EQ(CHttpAnswer::ParseContentLength("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999"), -2);
}
