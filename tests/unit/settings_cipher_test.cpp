/*
 * Checks the ChaCha20 XOR routine against fixed reference outputs. It also checks the settings
 * cipher built on that routine for symmetry, kept length and dependence on the password.
 */
#include "settings/settings_cipher.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qelvano {
namespace {

// Turns each pair of hex digits into one byte. A trailing odd digit is dropped, and a non-hex pair
// makes std::stoi throw.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
  }
  return bytes;
}

// Key bytes run 0, 1, 2 and so on, one per position.
ChaChaKey CountingKey() {
  ChaChaKey key;
  for (std::size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<std::uint8_t>(i);
  return key;
}

// RFC 8439, section 2.4.2: two blocks and a partial third, starting at block 1.
TEST(ChaCha20, EnciphersTheRfc8439Sunscreen) {
  const ChaChaNonce nonce = {0, 0, 0, 0, 0, 0, 0, 0x4a, 0, 0, 0, 0};
  std::string text =
      "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the "
      "future, sunscreen would be it.";
  ChaCha20Xor(CountingKey(), nonce, 1, text);
  // The whole result is compared at once, so a wrong counter in any block, or a mishandled partial
  // last block, shows up.
  EXPECT_EQ(text, FromHex("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0b"
                          "f91b65c5524733ab8f593dabcd62b3571639d624e65152ab8f530c359f0861d8"
                          "07ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793736"
                          "5af90bbf74a35be6b40b8eedf2785e42874d"));
}

// RFC 8439, appendix A.1, test vector 1: the key stream of the all-zero key and nonce.
TEST(ChaCha20, GivesTheRfc8439ZeroKeyStream) {
  std::string zeros(64, '\0');
  // Enciphering zero bytes yields the key stream itself, since XOR with zero leaves each stream
  // byte unchanged.
  ChaCha20Xor(ChaChaKey{}, ChaChaNonce{}, 0, zeros);
  EXPECT_EQ(zeros, FromHex("76b8e0ada0f13d90405d6ae55386bd28bdd219b8a08ded1aa836efcc8b770dc7"
                           "da41597c5157488d7724e03fb8d84a376a43b8f41518a11cc387b669b2ee6586"));
}

TEST(SettingsCipher, IsItsOwnInverseKeepsTheLengthAndDependsOnThePassword) {
  const std::string plain = "1.4\r\n60\r\n1\r\n5\r\n5\r\n0\r\n0\r\n1";
  const std::string enciphered = ApplySettingsCipher(plain);
  EXPECT_EQ(enciphered.size(), plain.size());
  EXPECT_NE(enciphered, plain);
  // XOR with the same stream twice restores the input, which is why one call both enciphers and
  // deciphers.
  EXPECT_EQ(ApplySettingsCipher(enciphered), plain);
  EXPECT_NE(ApplySettingsCipher(plain, "otherletter"), enciphered);
  EXPECT_EQ(ApplySettingsCipher(""), "");
}

}  // namespace
}  // namespace qelvano
