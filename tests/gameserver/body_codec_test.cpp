/*
 * Checks the form encoding of request bodies: a JSON envelope is escaped into the requestMsg field
 * and decoded back, with each closing bracket sent as a hash and an opening bracket.
 */
#include "gameserver/body_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gameserver {
namespace {

TEST(BodyCodec, RestoresEveryEncodedBracketOnly) {
    EXPECT_EQ(RestoreBrackets(R"({"mNickName":"a#[b#[","x":"#"})"), R"({"mNickName":"a]b]","x":"#"})");
    EXPECT_EQ(RestoreBrackets("##[#"), "#]#");
}

TEST(BodyCodec, EncodesLikeTheGameAndDecodesBack) {
    const std::string envelope = R"({"command":"playerLogin","data":{"mNickName":"a]b c+%"}})";
    const std::string body = EncodeRequestBody(envelope);
    EXPECT_EQ(body,
              "requestMsg%3d%7b%22command%22%3a%22playerLogin%22%2c%22data%22%3a%7b%22mNickName%22%3a%22a%23%"
              "5bb%20c%"
              "2b%25%22%7d%7d");
    EXPECT_EQ(DecodeRequestBody(body), envelope);
    // Every byte the game escapes comes back unchanged.
    std::string allBytes;
    // The closing bracket is left out because it is sent as two characters; the envelope above
    // covers it. In ascending order no opening bracket directly follows a hash, so decoding finds
    // no pair to turn into a closing bracket.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != ']') {
            allBytes.push_back(static_cast<char>(byte));
        }
    }
    EXPECT_EQ(DecodeRequestBody(EncodeRequestBody(allBytes)), allBytes);
}

TEST(BodyCodec, RefusesBodiesWithoutTheFormField) {
    EXPECT_EQ(DecodeRequestBody("%7b%7d"), std::nullopt);
    EXPECT_EQ(DecodeRequestBody("requestmsg%3d%7b%7d"), std::nullopt);
    EXPECT_EQ(DecodeRequestBody("requestMsg%3d%zz"), std::nullopt);
    // A field that is present but empty is valid and gives an empty string, not nullopt. The
    // equals sign may also arrive unescaped.
    EXPECT_EQ(DecodeRequestBody("requestMsg="), "");
}

}  // namespace
}  // namespace gameserver
